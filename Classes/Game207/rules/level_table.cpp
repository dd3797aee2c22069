/*
 * Holds the ascending experience and gold thresholds and finds the level that an amount has
 * reached. Both lookups scan upward for the first threshold above the amount and report the row
 * before it, so each table must stay sorted. An amount equal to a threshold already belongs to the
 * higher level. The lookups only read the constant tables and write all their outputs on every
 * path.
 */
#include "Game207/rules/level_table.h"

namespace Game207 {

// Change the count in the header together with the rows: missing rows would be filled with zeros
// without a compile error and break the ascending order.
const std::int32_t g_pLevelExp[EXP_LEVEL_COUNT] = {
    0,    5,    40,    100,   300,   600,   1100,  1700,  2600,  3600,  5000,
    6700, 8600, 11000, 13700, 16900, 20500, 24600, 29200, 34300, 40000,
};

const tagLevelGold g_pLevelGold[GOLD_LEVEL_COUNT] = {
    {0, 10, "\xca\xfc\xc3\xf1"},              // 庶民
    {1000, 100, "\xd0\xe3\xb2\xc5"},          // 秀才
    {5000, 200, "\xbe\xd9\xc8\xcb"},          // 举人
    {10000, 500, "\xcc\xbd\xbb\xa8"},         // 探花
    {30000, 1000, "\xb0\xf1\xd1\xdb"},        // 榜眼
    {80000, 3000, "\xd7\xb4\xd4\xaa"},        // 状元
    {260000, 9000, "\xd6\xf7\xb2\xbe"},       // 主簿
    {620000, 21000, "\xcf\xd8\xd8\xa9"},      // 县丞
    {1300000, 42000, "\xd6\xaa\xcf\xd8"},     // 知县
    {2400000, 80000, "\xd6\xaa\xb8\xae"},     // 知府
    {4096000, 137000, "\xd1\xb2\xb8\xa7"},    // 巡抚
    {6561000, 219000, "\xd1\xb2\xb0\xb4"},    // 巡按
    {10000000, 333000, "\xc6\xd1\xcc\xa8"},   // 蒲台
    {14640000, 488000, "\xd7\xdc\xb6\xbd"},   // 总督
    {20730000, 691000, "\xca\xcc\xc0\xc9"},   // 侍郎
    {28560000, 952000, "\xc9\xd0\xca\xe9"},   // 尚书
    {38410000, 1281000, "\xd3\xf9\xca\xb7"},  // 御史
    {50620000, 1688000, "\xbe\xfc\xbb\xfa"},  // 军机
    {65536000, 2185000, "\xc4\xda\xb8\xf3"},  // 内阁
    {83521000, 2784000, "\xd4\xd7\xcf\xe0"},  // 宰相
    {104976000, 3499000, "\xbb\xca\xb5\xdb"}, // 皇帝
    {130321000, 4344000, "\xcc\xec\xb1\xf8"}, // 天兵
    {160000000, 5333000, "\xcc\xec\xbd\xab"}, // 天将
};

void get_exp_level(int experience, int& level, int& lower, int& upper) {
    for (int l = 1; l < EXP_LEVEL_COUNT; ++l) {
        if (experience < g_pLevelExp[l]) {
            level = l;
            lower = g_pLevelExp[l - 1];
            upper = g_pLevelExp[l];
            return;
        }
    }
    // At exactly 40000 lower and upper are equal, so a caller that divides by their difference
    // must handle 0.
    level = EXP_LEVEL_COUNT;
    lower = g_pLevelExp[EXP_LEVEL_COUNT - 1];
    upper = experience;
}

// Gold of 5000 is not below 5000 and stops at l = 3: level 3, range 5000 to 10000, with value 200
// and the title of row 2.
void get_gold_level(long long gold, int& level, int& lower, int& upper, int& value, std::string& title) {
    for (int l = 1; l < GOLD_LEVEL_COUNT; ++l) {
        if (gold < static_cast<long long>(g_pLevelGold[l].nGold)) {
            level = l;
            lower = g_pLevelGold[l - 1].nGold;
            upper = g_pLevelGold[l].nGold;
            value = g_pLevelGold[l - 1].nValue;
            title = g_pLevelGold[l - 1].strTitle;
            return;
        }
    }
    const tagLevelGold& last = g_pLevelGold[GOLD_LEVEL_COUNT - 1];
    level = GOLD_LEVEL_COUNT;
    lower = last.nGold;
    upper = static_cast<int>(static_cast<std::uint32_t>(gold));
    value = last.nValue;
    title = last.strTitle;
}

} // namespace Game207
