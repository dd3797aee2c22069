/*
 * Pins the table of winning patterns and the lookups built on it. The expected rows are written
 * out a second time, so a change to the real table has to be repeated here. The lookups take a bit
 * mask and add up, or join the names of, the rows whose bits are set.
 */
#include <gtest/gtest.h>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/game_fan_type.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Gbk;

struct Row {
    std::uint64_t mask;
    std::uint32_t chong;
    const char* name;
};

constexpr Row kRows[FAN_TYPE_COUNT] = {
    {0x1, 0, "胡"},
    {0x2, 0, "自摸"},
    {0x8, 8, "清一色 8冲"},
    {0x40000, 8, "混一色 8冲"},
    {0x100000, 2, "白板 2冲"},
    {0x200000, 2, "红中 2冲"},
    {0x400000, 2, "发财 2冲"},
    {0x800000, 2, "东风 2冲"},
    {0x1000000, 2, "南风 2冲"},
    {0x2000000, 2, "西风 2冲"},
    {0x4000000, 2, "北风 2冲"},
    {0x8000000, 2, "春 2冲"},
    {0x10000000, 2, "夏 2冲"},
    {0x20000000, 2, "秋 2冲"},
    {0x40000000, 2, "冬 2冲"},
    {0x80000000, 2, "梅 2冲"},
    {0x100000000, 2, "兰 2冲"},
    {0x200000000, 2, "竹 2冲"},
    {0x400000000, 2, "菊 2冲"},
};

TEST(FanTable, HoldsTheNineteenRows) {
    for (std::size_t k = 0; k < FAN_TYPE_COUNT; ++k) {
        EXPECT_EQ(g_pFanTypes[k].llMask, kRows[k].mask) << k;
        EXPECT_EQ(g_pFanTypes[k].dwChong, kRows[k].chong) << k;
        EXPECT_EQ(g_pFanTypes[k].szName, Gbk(kRows[k].name)) << k;
        // From row 4 on the bits are consecutive: row 4 is bit 20, 0x100000, and row 18 is bit 34,
        // 0x400000000.
        if (k >= 4) {
            EXPECT_EQ(g_pFanTypes[k].llMask, 1ull << (16 + k)) << k;
        }
    }
}

class FanTableLookup : public ::testing::Test {
protected:
    Gamelogic logic;
    CGameFanType fan{logic};
};

// Bits without a row, such as 0x8000, add nothing. With all bits set, two rows of 8 and fifteen of
// 2 give 46, and the largest single row is 8.
TEST_F(FanTableLookup, FanNumSumsTheRowsAndReportsTheLargest) {
    struct Case {
        std::uint64_t mask;
        std::uint32_t total;
        std::uint16_t max;
    };
    const Case cases[] = {
        {0x0, 0, 0},
        {0x1, 0, 0},
        {0x3, 0, 0},
        {0x9, 8, 8},
        {0x8000, 0, 0},
        {0x8000 | 0x10000 | 0x20000, 0, 0},
        {0x40009 | 0x100000, 18, 8},
        {0x100000 | 0x400000000, 4, 2},
        {~0ull, 8 + 8 + 15 * 2, 8},
    };
    for (const Case& c : cases) {
        // Starts at a value no row has, so a mask that scores nothing must still write 0.
        std::uint16_t max = 99;
        EXPECT_EQ(fan.GetFanNum(c.mask, max), c.total) << std::hex << c.mask;
        EXPECT_EQ(max, c.max) << std::hex << c.mask;
    }
}

// When bits 0x1 and 0x2 are both set, only the name of 0x2 appears; the other names follow in row
// order, joined by commas.
TEST_F(FanTableLookup, FanNameJoinsRowNamesInTableOrder) {
    struct Case {
        std::uint64_t mask;
        const char* names;
    };
    const Case cases[] = {
        {0x0, ""},
        {0x1, "胡"},
        {0x2, "自摸"},
        {0x3, "自摸"},
        {0x9, "胡,清一色 8冲"},
        {0xB, "自摸,清一色 8冲"},
        {0x8000, ""},
        {0x400000000 | 0x100000 | 0x1, "胡,白板 2冲,菊 2冲"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fan.GetFanName(c.mask), Gbk(c.names)) << std::hex << c.mask;
    }
}

TEST_F(FanTableLookup, FixFanTypeKeepsTheMask) {
    EXPECT_EQ(fan.FixFanType(0x40009ull | FAN_DUI_ZI), 0x40009ull | FAN_DUI_ZI);
}

} // namespace
} // namespace Game207
