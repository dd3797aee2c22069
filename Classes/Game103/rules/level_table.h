#pragma once
// Experience and gold levels of the bull game. Nothing in the client looks them up yet.

#include <cstdint>
#include <string>

namespace Game103 {

inline constexpr int EXP_LEVEL_COUNT = 21;
inline constexpr int GOLD_LEVEL_COUNT = 21;

struct tagLevelGold {
    std::int32_t nGold; // threshold of the level
    std::int32_t nValue;
    const char* szTitle; // UTF-8
};

// Experience needed for levels 1-21.
extern const std::int32_t g_pLevelExp[EXP_LEVEL_COUNT];

// Gold threshold, value and title of levels 1-21.
extern const tagLevelGold g_pLevelGold[GOLD_LEVEL_COUNT];

// Level n (1-20) when exp lies in [entry n - 1, entry n), with lo and hi those entries; from the last
// threshold on, level 21 with lo = that threshold and hi = exp. Below 0 counts as level 1.
void get_exp_level(int exp, int& level, int& lo, int& hi);

// The same walk over the gold thresholds; value and title are those of the level reached.
void get_gold_level(int gold, int& level, int& lo, int& hi, int& value, std::string& title);

} // namespace Game103
