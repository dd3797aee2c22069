/*
 * Looks up the level for an amount of experience or gold by walking an ascending threshold table.
 * Entry n - 1 opens level n, so the walks give right bounds as long as the entries keep rising.
 */
#include "Game103/rules/level_table.h"

namespace Game103 {

const std::int32_t g_pLevelExp[EXP_LEVEL_COUNT] = {
    0,    5,    40,    100,   300,   600,   1100,  1700,  2600,  3600,  5000,
    6700, 8600, 11000, 13700, 16900, 20500, 24600, 29200, 34300, 40000,
};

const tagLevelGold g_pLevelGold[GOLD_LEVEL_COUNT] = {
    {0, 10, "庶民"},
    {1000, 100, "秀才"},
    {16000, 1000, "举人"},
    {80000, 3000, "进士"},
    {260000, 9000, "主簿"},
    {620000, 21000, "县丞"},
    {1300000, 42000, "知县"},
    {2400000, 80000, "知府"},
    {4096000, 137000, "巡抚"},
    {6561000, 219000, "巡按"},
    {10000000, 333000, "蒲台"},
    {14640000, 488000, "总督"},
    {20730000, 691000, "侍郎"},
    {28560000, 952000, "尚书"},
    {38410000, 1281000, "御史"},
    {50620000, 1688000, "军机"},
    {65536000, 2185000, "内阁"},
    {83521000, 2784000, "宰相"},
    {104976000, 3499000, "皇帝"},
    {130321000, 4344000, "天兵"},
    {160000000, 5333000, "天将"},
};

void get_exp_level(int exp, int& level, int& lo, int& hi) {
    // The strict comparison puts an exact threshold in the level it opens: exp 40 passes 5 and 40,
    // stops at 100, and gives level 3 with lo 40 and hi 100.
    for (int n = 1; n < EXP_LEVEL_COUNT; ++n) {
        if (exp < g_pLevelExp[n]) {
            level = n;
            lo = g_pLevelExp[n - 1];
            hi = g_pLevelExp[n];
            return;
        }
    }
    // Here hi - lo is the surplus over the last threshold, which is 0 at exactly 40000.
    level = EXP_LEVEL_COUNT;
    lo = g_pLevelExp[EXP_LEVEL_COUNT - 1];
    hi = exp;
}

void get_gold_level(int gold, int& level, int& lo, int& hi, int& value, std::string& title) {
    for (int n = 1; n < GOLD_LEVEL_COUNT; ++n) {
        if (gold < g_pLevelGold[n].nGold) {
            level = n;
            lo = g_pLevelGold[n - 1].nGold;
            hi = g_pLevelGold[n].nGold;
            // Value and title come from the entry below the stop: gold 1000 stops at 16000 and
            // gets 100 and "秀才".
            value = g_pLevelGold[n - 1].nValue;
            title = g_pLevelGold[n - 1].szTitle;
            return;
        }
    }
    const tagLevelGold& top = g_pLevelGold[GOLD_LEVEL_COUNT - 1];
    level = GOLD_LEVEL_COUNT;
    lo = top.nGold;
    hi = gold;
    value = top.nValue;
    title = top.szTitle;
}

} // namespace Game103
