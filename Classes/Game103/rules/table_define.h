#pragma once

#include <cstdint>

namespace Game103 {

inline constexpr int GAME_KIND_ID = 103;
inline constexpr int GAME_PLAYER = 4;  // chairs at a bull table
inline constexpr int SELFVIEWSEAT = 2; // the own seat as drawn on the screen
inline constexpr std::uint8_t NO_BANKER_VIEW_SEAT = 4;

// Channel name of the table's in-game bus.
inline constexpr char GAME_VIEW_NOTIFICATION_NAME[] = "game_view_notification_name";

// The game's name "牛牛" in GBK (code page 936).
inline constexpr char GAME_NAME_GBK[] = "\xC5\xA3\xC5\xA3";

} // namespace Game103
