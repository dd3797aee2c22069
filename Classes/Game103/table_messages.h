#pragma once
// The game messages of the bull table: each is checked against its exact length, stored into the round state and
// shown. A message of any other length, or naming a chair outside 0-3, is dropped whole with a log line; the
// connection stays.
#include "Game103/rules/game_data.h"
#include "Game103/table_screen.h"
#include "core/net/wire_records.h"

namespace Game103 {

inline constexpr int kGameStatusFree = 0;
inline constexpr int kGameStatusStarted = 100;
inline constexpr int kGameStatusRob = 101;
inline constexpr int kGameStatusBet = 102;
inline constexpr int kGameStatusArrange = 103;
inline constexpr int kClockLeave = 10;
inline constexpr int kClockNoAction = 11;
inline constexpr int kCentreClock = 4;
inline constexpr int kAutoLeaveSeconds = 15;

inline constexpr const char* kWaitBetsText = "请等待其他玩家下注。。。";
inline constexpr const char* kStartSound = "res/scene_game103/sound/game_start.mp3";
inline constexpr const char* kChipSound = "res/scene_game103/sound/down_coin.mp3";
inline constexpr const char* kWinSound = "res/scene_game103/sound/win.mp3";

/// The view seat of a chair for the own chair `self` (2 for the own chair); -1 when either is unknown.
int view_of_chair(int chair, int self);

/// Handles server sub `sub`; logs what it took.
void dispatch_game_message(int sub, wire_bytes payload, GameData& data, TableScreen& screen);

/// Frame message 303, a prop thrown at the table: {sender chair, receiver chair, prop} as three ints.
void dispatch_frame_gift(wire_bytes payload, TableScreen& screen);

} // namespace Game103
