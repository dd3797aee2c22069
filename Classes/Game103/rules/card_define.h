#pragma once

#include <cstddef>
#include <cstdint>

namespace Game103 {

// Card byte: high nibble suit 0-3, low nibble rank 1-13 (1 ace, 11 jack, 12 queen, 13 king).
inline constexpr std::uint8_t CARD_NONE = 0x00;
inline constexpr std::uint8_t CARD_BACK = 0x3E;
inline constexpr std::uint8_t CARD_MASK_RANK = 0x0F;
inline constexpr std::uint8_t CARD_MASK_SUIT = 0xF0;

inline constexpr std::size_t HAND_CARD_COUNT = 5;
inline constexpr std::size_t DECK_CARD_COUNT = 52;
inline constexpr std::size_t FULL_CARD_COUNT = 54; // the deck and the two bytes 0x4E and 0x4F
inline constexpr std::size_t PRESET_HAND_COUNT = 125;

// Card modes; the same numbers travel in the game messages and pick the result pictures and voices.
inline constexpr int CARD_MODE_NO_BULL = 0;
inline constexpr int CARD_MODE_BULL_1 = 1; // bull m is mode m for m = 1..9
inline constexpr int CARD_MODE_BULL_2 = 2;
inline constexpr int CARD_MODE_BULL_3 = 3;
inline constexpr int CARD_MODE_BULL_4 = 4;
inline constexpr int CARD_MODE_BULL_5 = 5;
inline constexpr int CARD_MODE_BULL_6 = 6;
inline constexpr int CARD_MODE_BULL_7 = 7;
inline constexpr int CARD_MODE_BULL_8 = 8;
inline constexpr int CARD_MODE_BULL_9 = 9;
inline constexpr int CARD_MODE_BULL_BULL = 10;
inline constexpr int CARD_MODE_BOMB = 11;
inline constexpr int CARD_MODE_FIVE_SMALL = 12;
inline constexpr int CARD_MODE_FIVE_FLOWERS = 13;
inline constexpr int CARD_MODE_COUNT = 14;

// Preset kinds of RandCardT: ordinary hands (rows 1-110) and strong hands (rows 111-125).
inline constexpr int PRESET_TYPE_ORDINARY = 1;
inline constexpr int PRESET_TYPE_STRONG = 2;

} // namespace Game103
