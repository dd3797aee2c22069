#pragma once
// The 64-bit fan mask and the fan table that names and scores its bits (chong, the game's unit of score).

#include <cstddef>
#include <cstdint>

namespace Game207 {

inline constexpr std::uint64_t FAN_HU = 0x1;
inline constexpr std::uint64_t FAN_ZI_MO = 0x2;
inline constexpr std::uint64_t FAN_QING_YI_SE = 0x8;
inline constexpr std::uint64_t FAN_DUI_ZI = 0x8000;      // triplet of a simple tile; unnamed, no chong
inline constexpr std::uint64_t FAN_DUI_ZI_YAO = 0x10000; // triplet of a terminal; unnamed, no chong
inline constexpr std::uint64_t FAN_DUI_ZI_ZI = 0x20000;  // triplet of an honor; unnamed, no chong
inline constexpr std::uint64_t FAN_HUN_YI_SE = 0x40000;
inline constexpr std::uint64_t FAN_BAI_BAN = 1ull << 20;
inline constexpr std::uint64_t FAN_HONG_ZHONG = 1ull << 21;
inline constexpr std::uint64_t FAN_FA_CAI = 1ull << 22;
inline constexpr std::uint64_t FAN_DONG_FENG = 1ull << 23;
inline constexpr std::uint64_t FAN_NAN_FENG = 1ull << 24;
inline constexpr std::uint64_t FAN_XI_FENG = 1ull << 25;
inline constexpr std::uint64_t FAN_BEI_FENG = 1ull << 26;
inline constexpr std::uint64_t FAN_HUA_CHUN = 1ull << 27;
inline constexpr std::uint64_t FAN_HUA_XIA = 1ull << 28;
inline constexpr std::uint64_t FAN_HUA_QIU = 1ull << 29;
inline constexpr std::uint64_t FAN_HUA_DONG = 1ull << 30;
inline constexpr std::uint64_t FAN_HUA_MEI = 1ull << 31;
inline constexpr std::uint64_t FAN_HUA_LAN = 1ull << 32;
inline constexpr std::uint64_t FAN_HUA_ZHU = 1ull << 33;
inline constexpr std::uint64_t FAN_HUA_JU = 1ull << 34;

struct tagFanType {
    std::uint64_t llMask;
    std::uint32_t dwChong;
    const char* szName; // GBK; converted by the caller before display
};

inline constexpr std::size_t FAN_TYPE_COUNT = 19;
extern const tagFanType g_pFanTypes[FAN_TYPE_COUNT];

} // namespace Game207
