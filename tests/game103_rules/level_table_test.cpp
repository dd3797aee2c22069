/*
 * Checks the experience and gold tables entry by entry, then the two lookups that turn an amount
 * into a level with its bounds. Levels count from 1 while the tables count from 0, so level n
 * starts at entry n - 1. An amount equal to a threshold belongs to the level that starts there,
 * and a negative one gets level 1. A changed threshold may need its boundary cases changed too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Game103/rules/level_table.h"

namespace {

TEST(LevelTableTest, HoldsTheExperienceThresholds) {
    const int expected[] = {0,    5,    40,    100,   300,   600,   1100,  1700,  2600,  3600, 5000,
                            6700, 8600, 11000, 13700, 16900, 20500, 24600, 29200, 34300, 40000};
    for (int n = 0; n < Game103::EXP_LEVEL_COUNT; ++n) {
        EXPECT_EQ(Game103::g_pLevelExp[n], expected[n]) << n;
    }
}

TEST(LevelTableTest, HoldsTheGoldLevels) {
    const Game103::tagLevelGold expected[] = {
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
    for (int n = 0; n < Game103::GOLD_LEVEL_COUNT; ++n) {
        EXPECT_EQ(Game103::g_pLevelGold[n].nGold, expected[n].nGold) << n;
        EXPECT_EQ(Game103::g_pLevelGold[n].nValue, expected[n].nValue) << n;
        // Compares the characters of the titles, since equal literals need not share an address.
        EXPECT_STREQ(Game103::g_pLevelGold[n].szTitle, expected[n].szTitle) << n;
    }
}

struct ExpCase {
    int exp;
    int level;
    int lo;
    int hi;
};

TEST(LevelTableTest, ExperienceLevelAtTheBoundaries) {
    // An experience of 5 enters level 2, with bounds 5 and 40. The last level has no next
    // threshold, and in both of its rows hi repeats the amount itself.
    const ExpCase table[] = {
        {INT_MIN, 1, 0, 5},
        {-1, 1, 0, 5},
        {0, 1, 0, 5},
        {4, 1, 0, 5},
        {5, 2, 5, 40},
        {39999, 20, 34300, 40000},
        {40000, 21, 40000, 40000},
        {INT_MAX, 21, 40000, INT_MAX},
    };
    for (const ExpCase& c : table) {
        // Set anew for each row, so that a result left from the row before cannot satisfy the
        // checks.
        int level = 0, lo = 0, hi = 0;
        Game103::get_exp_level(c.exp, level, lo, hi);
        EXPECT_EQ(level, c.level) << c.exp;
        EXPECT_EQ(lo, c.lo) << c.exp;
        EXPECT_EQ(hi, c.hi) << c.exp;
    }
}

struct GoldCase {
    int gold;
    int level;
    int lo;
    int hi;
    int value;
    std::string title;
};

TEST(LevelTableTest, GoldLevelAtTheBoundaries) {
    // Value and title belong to the level reached: 1000 enters level 2 and so yields 100 from the
    // second gold entry.
    const GoldCase table[] = {
        {-5, 1, 0, 1000, 10, "庶民"},
        {999, 1, 0, 1000, 10, "庶民"},
        {1000, 2, 1000, 16000, 100, "秀才"},
        {159999999, 20, 130321000, 160000000, 4344000, "天兵"},
        {160000000, 21, 160000000, 160000000, 5333000, "天将"},
        {INT_MAX, 21, 160000000, INT_MAX, 5333000, "天将"},
    };
    for (const GoldCase& c : table) {
        int level = 0, lo = 0, hi = 0, value = 0;
        // A title that was left alone or appended to would still hold this text and fail.
        std::string title = "stale";
        Game103::get_gold_level(c.gold, level, lo, hi, value, title);
        EXPECT_EQ(level, c.level) << c.gold;
        EXPECT_EQ(lo, c.lo) << c.gold;
        EXPECT_EQ(hi, c.hi) << c.gold;
        EXPECT_EQ(value, c.value) << c.gold;
        EXPECT_EQ(title, c.title) << c.gold;
    }
}

} // namespace
