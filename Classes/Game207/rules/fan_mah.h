#pragma once
// One group of a hand decomposition, and the bounds of the decomposition store.

#include <cstddef>
#include <cstdint>

namespace Game207 {

enum FanMahKind : std::uint8_t {
    FAN_MAH_PAIR = 0,
    FAN_MAH_SEQUENCE = 1,
    FAN_MAH_TRIPLET = 2,
};

struct FanMah {
    std::uint8_t cbKind;    // FanMahKind
    std::uint8_t cbMahs[4]; // a pair uses two, the others three; unused places hold 0xFF
};

// Longest hand that the decompositions take: four groups of three and a pair.
inline constexpr unsigned MAX_FAN_HAND_MAHS = 14;
inline constexpr std::size_t MAX_FAN_MAH_GROUPS = 5;
inline constexpr std::size_t MAX_FAN_MAH_COMBOS = 3125;

// Every decomposition of one hand: groups and group count per decomposition.
struct FanMahStore {
    FanMah stGroups[MAX_FAN_MAH_COMBOS][MAX_FAN_MAH_GROUPS];
    std::uint32_t dwGroupCounts[MAX_FAN_MAH_COMBOS];
};

// The tile a group is made of, by the group's own last used place (a pair's second tile).
constexpr std::uint8_t GetFanMahLast(const FanMah& group) {
    return group.cbKind == FAN_MAH_PAIR ? group.cbMahs[1] : group.cbMahs[2];
}

} // namespace Game207
