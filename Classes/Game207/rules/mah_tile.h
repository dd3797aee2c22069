#pragma once
// The tile byte: suit in the high nibble, value in the low nibble, 0xFF for no tile.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Game207 {

inline constexpr std::uint8_t INVALID_MAH = 0xFF;

// Count tables are indexed by tile code 0x00-0x59; codes above are not counted.
inline constexpr std::size_t MAH_INDEX_COUNT = 90;
inline constexpr std::size_t ALL_MAH_COUNT = 144;
inline constexpr std::size_t TING_MAH_COUNT = 34;

enum MahSuit : std::uint8_t {
    MAH_SUIT_TONG = 1, // dots
    MAH_SUIT_WAN = 2,  // characters
    MAH_SUIT_TIAO = 3, // bamboo
    MAH_SUIT_ZI = 4,   // winds and dragons
    MAH_SUIT_HUA = 5,  // flowers
};

inline constexpr std::uint8_t MAH_DONG = 0x41;
inline constexpr std::uint8_t MAH_NAN = 0x42;
inline constexpr std::uint8_t MAH_XI = 0x43;
inline constexpr std::uint8_t MAH_BEI = 0x44;
inline constexpr std::uint8_t MAH_HONG_ZHONG = 0x45;
inline constexpr std::uint8_t MAH_FA_CAI = 0x46;
inline constexpr std::uint8_t MAH_BAI_BAN = 0x47;

constexpr std::uint8_t GetMahSuit(std::uint8_t tile) { return static_cast<std::uint8_t>(tile >> 4); }
constexpr std::uint8_t GetMahValue(std::uint8_t tile) { return static_cast<std::uint8_t>(tile & 0x0F); }
constexpr bool IsSuitedMah(std::uint8_t tile) { return GetMahSuit(tile) >= 1 && GetMahSuit(tile) <= 3; }
constexpr bool IsHonorMah(std::uint8_t tile) { return GetMahSuit(tile) == MAH_SUIT_ZI; }
constexpr bool IsFlowerMah(std::uint8_t tile) { return GetMahSuit(tile) == MAH_SUIT_HUA; }
constexpr bool IsWindMah(std::uint8_t tile) { return tile >= MAH_DONG && tile <= MAH_BEI; }
constexpr bool IsDragonMah(std::uint8_t tile) { return tile >= MAH_HONG_ZHONG && tile <= MAH_BAI_BAN; }
// Value 1 or 9 of a non-honor tile (value AND 7 equal to 1), so the flower of value 1 counts too.
constexpr bool IsTerminalMah(std::uint8_t tile) { return !IsHonorMah(tile) && (tile & 0x07) == 1; }
constexpr bool IsHonorOrTerminalMah(std::uint8_t tile) { return IsHonorMah(tile) || IsTerminalMah(tile); }

// A tile of the set: suited 1-9, honor 1-7 or flower 1-8.
constexpr bool IsValidMah(std::uint8_t tile) {
    const std::uint8_t value = GetMahValue(tile);
    switch (GetMahSuit(tile)) {
        case MAH_SUIT_TONG:
        case MAH_SUIT_WAN:
        case MAH_SUIT_TIAO:
            return value >= 1 && value <= 9;
        case MAH_SUIT_ZI:
            return value >= 1 && value <= 7;
        case MAH_SUIT_HUA:
            return value >= 1 && value <= 8;
        default:
            return false;
    }
}

// The 144 tiles of a set: each suited and honor run four times over, then the eight flowers.
extern const std::uint8_t g_pAllMahs[ALL_MAH_COUNT];
// Every non-flower tile once, characters first.
extern const std::uint8_t g_pTingMahs[TING_MAH_COUNT];

// GBK name of a tile; empty for a byte that names no tile.
std::string get_mah_name(std::uint8_t tile);

} // namespace Game207
