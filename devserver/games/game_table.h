#pragma once
// What a room server asks of the game played at one of its tables. A game table is a pure state machine: the room
// feeds it the players' game messages, their comings and goings and the time, and sends on what it queues. The same
// rules, seed and ordered inputs give the same messages, so a hand replays exactly; nothing in it reads a clock or
// a socket. Its times are game milliseconds: the room feeds its own clock multiplied by its --speed. One thread
// only (the room's).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace devserver::games {

inline constexpr int kTableChairs = 4;

/// One message for the room to send. `chair` messages go to that chair's player (and to watchers of that chair
/// whom the player allows to look); `table` messages to every player and watcher of the table; `others` to every
/// player and watcher except the player of `chair` (watchers of `chair` included); `blind_watchers` to the watchers
/// of `chair` whom the player does not let look.
struct Outgoing {
    enum class To { chair, table, others, blind_watchers };
    To to = To::table;
    int chair = 0;
    std::uint16_t main = 100;
    std::uint16_t sub = 0;
    std::vector<std::uint8_t> bytes;
};

/// How the room plays this table.
struct TableRules {
    int kind = 207;
    /// A friend-room (private) table plays a series of `series_games` games; otherwise the series is unbounded.
    bool friend_room = false;
    int series_games = 0;
    /// The room's base point (its score unit in gold rooms).
    std::int64_t base_point = 1;
    /// Seeds the deals and the bots' choices; each hand's stream derives from it and the hand's number.
    std::uint64_t seed = 0;
    /// When set (the whole tile set in some order): every hand deals these tiles, in front-draw order, instead of
    /// shuffling them. For tests and for journeys that need a given hand.
    std::vector<std::uint8_t> stacked_wall;
    /// A friend-room series' number: its game round's key and the series-end record's series field.
    std::int32_t series_number = 0;
    /// The chair that deals first (a friend room's owner).
    int first_banker = 0;
};

/// What the room must do besides sending, reported once each by `take_events`.
struct TableEvent {
    enum class Kind {
        hand_started, // the room sends (4,101) playing 1 and marks the players playing
        hand_ended,   // the room sends (4,101) playing 0, applies `score_change` and sends (2,102) per player
        series_ended, // a friend-room series is over (its last game, or the dismiss vote passed)
        move_refused, // a player's or bot's move broke the rules: logged by the room with `text`, never applied
    };
    Kind kind = Kind::hand_started;
    int chair = -1;
    std::int64_t score_change[kTableChairs] = {};
    std::string text;
};

class GameTable {
public:
    virtual ~GameTable() = default;

    /// A player (human or bot) took `chair`; `bot` players are played by the table itself. The same user seated
    /// again on a chair it left mid-hand is back (a reconnect): the chair stays on auto-play until it turns that off.
    virtual void seat(int chair, std::int32_t user_id, bool bot) = 0;
    /// The chair is free again (between hands), or its player left mid-hand (the table then plays it to the
    /// end of the hand, as on auto-play, and frees it after the hand).
    virtual void leave(int chair) = 0;
    /// The player of `chair` is ready; when every chair is taken and ready a hand starts at `now_ms`.
    virtual void ready(int chair, std::int64_t now_ms) = 0;
    /// A game message (main 100) from the player of `chair`. False only when the message is not one a client
    /// sends (the room then logs it); a well-formed move that the rules refuse is a `move_refused` event.
    virtual bool on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                                 std::int64_t now_ms) = 0;
    /// Runs whatever is due by `now_ms` (bot moves, time-outs, paced steps).
    virtual void advance(std::int64_t now_ms) = 0;
    /// When `advance` next has something to do; empty while the table waits only for players.
    virtual std::optional<std::int64_t> next_due_ms() const = 0;
    /// The player of `chair` is back (reconnect or a watcher's table attach): the messages that bring its client
    /// to the present state of the hand, in order. `chair` ones are for the player and the watchers it lets look
    /// (its concealed hand, its offer), `others` ones for watchers who may not look (its face-down count), `table`
    /// ones for both.
    virtual std::vector<Outgoing> replay_for(int chair) const = 0;
    /// The gold the player of `chair` holds, told when it sits and before each of its readies; a table that plays
    /// for gold caps what a chair loses at what it held when the hand started. Untold, a chair's loss is uncapped.
    virtual void note_gold(int /*chair*/, std::int64_t /*gold*/) {}
    /// The game status the frame reports to a client that (re)attaches (frame message 100): 0 between hands,
    /// 100 (or a game's own phase above 99) during one.
    virtual std::uint8_t game_status() const { return playing() ? 100 : 0; }
    /// The room's time now, so that a replay's clocks show the seconds really left.
    virtual void note_time(std::int64_t /*now_ms*/) {}
    /// Messages queued since the last call, in order.
    virtual std::vector<Outgoing> take_outgoing() = 0;
    virtual std::vector<TableEvent> take_events() = 0;
    /// A friend-room table's dismiss vote passed: the series ends now, with its totals.
    virtual void dismiss(std::int64_t now_ms) = 0;
    /// True from a hand's start to its end.
    virtual bool playing() const = 0;
    /// Games of the series started so far, this hand counting (a friend room's (4,101) play count).
    virtual int games_played() const { return 0; }
};

} // namespace devserver::games
