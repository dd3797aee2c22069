/*
 * Checks get_exp_level and get_gold_level against rows of expected results. Both functions hand
 * their answers back through reference arguments, so the table loops set those to 0 before a call
 * and a result left unwritten shows up wherever the expected value is not 0. Titles are compared
 * as GBK bytes, which is why the UTF-8 literals here go through Gbk first.
 */
#include <gtest/gtest.h>

#include "Game207/rules/level_table.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Gbk;

// A threshold belongs to the level it opens: 4 is still level 1 with bounds 0 to 5, while 5 is
// level 2 with bounds 5 to 40. A negative value counts as level 1. Level 21 has no next threshold,
// so its upper bound is the experience itself: 50000 gives 40000 to 50000.
TEST(ExpLevel, LevelAndBoundsByThreshold) {
    struct Case {
        int experience;
        int level;
        int lower;
        int upper;
    };
    const Case cases[] = {
        {0, 1, 0, 5},
        {4, 1, 0, 5},
        {5, 2, 5, 40},
        {-7, 1, 0, 5},
        {99, 3, 40, 100},
        {100, 4, 100, 300},
        {39999, 20, 34300, 40000},
        {40000, 21, 40000, 40000},
        {50000, 21, 40000, 50000},
    };
    for (const Case& c : cases) {
        int level = 0;
        int lower = 0;
        int upper = 0;
        get_exp_level(c.experience, level, lower, upper);
        EXPECT_EQ(level, c.level) << c.experience;
        EXPECT_EQ(lower, c.lower) << c.experience;
        EXPECT_EQ(upper, c.upper) << c.experience;
    }
}

struct GoldRow {
    int threshold;
    int value;
    const char* title;
};

// The level is the row index plus 1, and a row's upper bound is read from the next row, so the
// rows must stay in ascending order of threshold.
constexpr GoldRow kGoldRows[GOLD_LEVEL_COUNT] = {
    {0, 10, "庶民"},
    {1000, 100, "秀才"},
    {5000, 200, "举人"},
    {10000, 500, "探花"},
    {30000, 1000, "榜眼"},
    {80000, 3000, "状元"},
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

TEST(GoldLevel, EveryLevelStartsAtItsThreshold) {
    for (int row = 0; row < GOLD_LEVEL_COUNT; ++row) {
        for (const long long gold :
             {static_cast<long long>(kGoldRows[row].threshold), static_cast<long long>(kGoldRows[row].threshold) + 1}) {
            int level = 0;
            int lower = 0;
            int upper = 0;
            int value = 0;
            std::string title;
            get_gold_level(gold, level, lower, upper, value, title);
            EXPECT_EQ(level, row + 1) << gold;
            EXPECT_EQ(lower, kGoldRows[row].threshold) << gold;
            // The last row has no successor, so the amount itself is expected: 160000001 gives
            // 160000001.
            EXPECT_EQ(upper, row + 1 < GOLD_LEVEL_COUNT ? kGoldRows[row + 1].threshold : gold) << gold;
            EXPECT_EQ(value, kGoldRows[row].value) << gold;
            EXPECT_EQ(title, Gbk(kGoldRows[row].title)) << gold;
        }
    }
}

TEST(GoldLevel, EdgesOfTheTable) {
    int level = 0;
    int lower = 0;
    int upper = 0;
    int value = 0;
    std::string title;

    get_gold_level(999, level, lower, upper, value, title);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 1000);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(title, Gbk("庶民"));

    // Below the first threshold the lookup still lands on the first row.
    get_gold_level(-500, level, lower, upper, value, title);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(title, Gbk("庶民"));

    get_gold_level(159999999, level, lower, upper, value, title);
    EXPECT_EQ(level, 22);
    EXPECT_EQ(upper, 160000000);
    EXPECT_EQ(title, Gbk("天兵"));

    get_gold_level(5000000000LL, level, lower, upper, value, title); // upper keeps the low 32 bits
    EXPECT_EQ(level, 23);
    EXPECT_EQ(lower, 160000000);
    // 5000000000 - 4294967296 = 705032704, which is smaller than the lower bound.
    EXPECT_EQ(upper, 705032704);
    EXPECT_EQ(value, 5333000);
    EXPECT_EQ(title, Gbk("天将"));
}

} // namespace
} // namespace Game207
