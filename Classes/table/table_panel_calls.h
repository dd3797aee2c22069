#pragma once
// What a game table does with the notifications of its props page and spectator panel, written once for both
// games' tables: a watcher may not give props, a player's prop becomes a gift to the table's game server, and a
// row's switch becomes an answer to that watcher.
class class_game_frame;
class GamePropLayer;
class LookOnNode;
class ToastLayer;

inline constexpr const char* kWatcherCannotGiveText = "旁观不能赠送礼物";
inline constexpr int kWatcherCannotGiveSeconds = 5;

/// "GAMEPROPSEND" (`to_all` false: the page's target user) or "GAMEPROPSENDALL" (everyone else at the table).
/// Without the own user nothing happens; a watcher gets the refusal on `toast`. Returns what `send_gift` did
/// (0 when nothing was sent).
int send_prop_of_page(class_game_frame& table, const GamePropLayer& page, bool to_all, ToastLayer* toast);

/// "LOOKONMESSAGE": the row's watcher is allowed or refused; 0 when nothing was sent.
int answer_look_on_row(class_game_frame& table, const LookOnNode& row);
