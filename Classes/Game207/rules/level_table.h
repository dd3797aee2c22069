#pragma once
// Experience and gold levels shown by the lobby's profile and mission panels.

#include <cstdint>
#include <string>

namespace Game207 {

inline constexpr int EXP_LEVEL_COUNT = 21;
inline constexpr int GOLD_LEVEL_COUNT = 23;

// Experience needed for each level, level 1 first.
extern const std::int32_t g_pLevelExp[EXP_LEVEL_COUNT];

struct tagLevelGold {
    std::int32_t nGold; // threshold of the level
    std::int32_t nValue;
    std::string strTitle; // GBK; converted by the caller before display
};
extern const tagLevelGold g_pLevelGold[GOLD_LEVEL_COUNT];

// Level L of 1-20 where threshold L-1 <= experience < threshold L, with those thresholds; from the last
// threshold on, level 21 with lower = the last threshold and upper = the experience.
void get_exp_level(int experience, int& level, int& lower, int& upper);
// The same over the gold rows, with the level's value and title; from the last threshold on, level 23 with
// upper = the gold's low 32 bits.
void get_gold_level(long long gold, int& level, int& lower, int& upper, int& value, std::string& title);

} // namespace Game207
