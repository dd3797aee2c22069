/*
 * Pins the constant tables and byte layouts of the rules: the full tile set, the list of tiles to
 * try for a wait, tile validity and names, the packed meld record and the operation mask. Much of
 * this depends on order or exact bytes, so the tests compare positions and raw memory as well as
 * contents. A tile byte has its suit in the high nibble and its value in the low one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/mah_tile.h"
#include "Game207/rules/operation_mask.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Gbk;

TEST(TileSets, AllMahsHoldFourOfEachTileThenTheEightFlowers) {
    std::map<int, int> copies;
    for (const std::uint8_t tile : g_pAllMahs) {
        ++copies[tile];
    }
    // Three suits of nine and seven honors make 34 kinds, and the eight flowers bring it to 42.
    EXPECT_EQ(copies.size(), 34u + 8u);
    for (const auto& [tile, count] : copies) {
        EXPECT_EQ(count, IsFlowerMah(static_cast<std::uint8_t>(tile)) ? 1 : 4) << std::hex << tile;
        EXPECT_TRUE(IsValidMah(static_cast<std::uint8_t>(tile))) << std::hex << tile;
    }
    // Runs: each suit's run four times over, then the next suit, honors, flowers.
    EXPECT_EQ(g_pAllMahs[0], 0x11);
    EXPECT_EQ(g_pAllMahs[8], 0x19);
    EXPECT_EQ(g_pAllMahs[9], 0x11);
    // A suit fills 4 * 9 = 36 entries, so the suits start at 0, 36 and 72 and the honors at 108.
    // The honors take 4 * 7 = 28 more, which puts the first flower at 136.
    EXPECT_EQ(g_pAllMahs[36], 0x21);
    EXPECT_EQ(g_pAllMahs[72], 0x31);
    EXPECT_EQ(g_pAllMahs[108], 0x41);
    EXPECT_EQ(g_pAllMahs[114], 0x47);
    EXPECT_EQ(g_pAllMahs[115], 0x41);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_pAllMahs[136 + i], 0x51 + i);
    }
}

TEST(TileSets, TingMahsListEveryNonFlowerOnceCharactersFirst) {
    const std::uint8_t expected[TING_MAH_COUNT] = {
        0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
        0x19, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
    };
    // The comparison is bytewise, so the same tiles in another order fail.
    EXPECT_EQ(0, std::memcmp(g_pTingMahs, expected, sizeof(expected)));
}

TEST(TileByte, ValidityFollowsTheSuitRanges) {
    // Goes through all 256 byte values, so the gaps between the suits are covered too: 0x48 is
    // refused because honors end at 7, while 0x58 is the last flower.
    for (int tile = 0; tile < 256; ++tile) {
        const int suit = tile >> 4;
        const int value = tile & 0xF;
        const bool expected = (suit >= 1 && suit <= 3 && value >= 1 && value <= 9) ||
                              (suit == 4 && value >= 1 && value <= 7) || (suit == 5 && value >= 1 && value <= 8);
        EXPECT_EQ(IsValidMah(static_cast<std::uint8_t>(tile)), expected) << std::hex << tile;
    }
}

TEST(TileByte, TerminalsAreValuesOneAndNineOfNonHonors) {
    EXPECT_TRUE(IsTerminalMah(0x11));
    EXPECT_TRUE(IsTerminalMah(0x29));
    EXPECT_TRUE(IsTerminalMah(0x51));  // the first flower counts as a terminal
    EXPECT_FALSE(IsTerminalMah(0x41)); // east has value 1 but is an honor
    EXPECT_FALSE(IsTerminalMah(0x15));
    EXPECT_FALSE(IsTerminalMah(0x38));
}

struct NameCase {
    std::uint8_t tile;
    const char* utf8;
};

class MahName : public ::testing::TestWithParam<NameCase> {};

// Bytes that are no tile, such as 0x48, 0x50 or 0xFF, are expected to give an empty name.
TEST_P(MahName, IsTheGbkNameOfTheTile) { EXPECT_EQ(get_mah_name(GetParam().tile), Gbk(GetParam().utf8)); }

INSTANTIATE_TEST_SUITE_P(Tiles, MahName,
                         ::testing::Values(NameCase{0x11, "一筒"}, NameCase{0x15, "五筒"}, NameCase{0x29, "九万"},
                                           NameCase{0x33, "三条"}, NameCase{0x41, "东风"}, NameCase{0x44, "北风"},
                                           NameCase{0x45, "红中"}, NameCase{0x46, "发财"}, NameCase{0x47, "白板"},
                                           NameCase{0x51, "春"}, NameCase{0x54, "冬"}, NameCase{0x57, "竹"},
                                           NameCase{0x58, "菊"}, NameCase{0x48, ""}, NameCase{0x40, ""},
                                           NameCase{0x50, ""}, NameCase{0x59, ""}, NameCase{0x00, ""},
                                           NameCase{0x6F, ""}, NameCase{0xFF, ""}));

// Just the ending is checked for a dots byte with value 0, 10 or 15; what precedes it is left
// open.
TEST(TileByte, SuitedNamesEndWithTheSuitWhateverTheValueNibble) {
    const std::string dots = Gbk("筒");
    for (const std::uint8_t tile : {0x10, 0x1A, 0x1F}) {
        const std::string name = get_mah_name(tile);
        // Stops the test before the subtraction below could wrap around on a name shorter than the
        // suit.
        ASSERT_GT(name.size(), dots.size());
        EXPECT_EQ(name.substr(name.size() - dots.size()), dots);
    }
}

TEST(ComboMahjong, WireLayoutIsTenPackedBytes) {
    const unsigned char wire[10] = {0x05, 0x00, 0x00, 0x00, 0x04, 0x23, 0x23, 0x23, 0x23, 0x02};
    // The type is packed, yet EXPECT_EQ takes its arguments by reference; the alignment keeps the
    // four-byte field at offset 0 properly aligned for that.
    alignas(4) tagComboMahjong meld;
    std::memcpy(&meld, wire, sizeof(meld));
    EXPECT_EQ(meld.dwComboType, COMBO_MING_GANG);
    EXPECT_EQ(meld.cbMahCount, 4);
    EXPECT_EQ(meld.cbMahs[0], 0x23);
    EXPECT_EQ(meld.cbMahs[3], 0x23);
    EXPECT_EQ(meld.cbProvideChair, 2);

    alignas(4) tagComboMahjong written{};
    // Four different bytes expose the order: the low byte 0x04 comes first in memory, so the
    // layout is little-endian.
    written.dwComboType = 0x01020304;
    written.cbMahCount = 3;
    written.cbMahs[0] = 0x11;
    written.cbMahs[1] = 0x12;
    written.cbMahs[2] = 0x13;
    written.cbMahs[3] = 0x00;
    written.cbProvideChair = 3;
    const unsigned char expected[10] = {0x04, 0x03, 0x02, 0x01, 0x03, 0x11, 0x12, 0x13, 0x00, 0x03};
    EXPECT_EQ(0, std::memcmp(&written, expected, sizeof(expected)));
}

// COMBO_PENG gives 0x8, which is bit 3 and so type 4; 0x20 is bit 5 and so type 6. Types 0 and 8
// lie outside the melds and give no action. In the other direction ACTION_HU, bit 7, has no meld,
// and 0x3 has two bits set, so both give 0.
TEST(OperationMask, BitNStandsForMeldTypeNPlusOne) {
    EXPECT_EQ(GetActionOfCombo(COMBO_CHI_LEFT), ACTION_CHI_LEFT);
    EXPECT_EQ(GetActionOfCombo(COMBO_PENG), 0x8u);
    EXPECT_EQ(GetActionOfCombo(COMBO_BU_GANG), 0x40u);
    EXPECT_EQ(GetActionOfCombo(0), 0u);
    EXPECT_EQ(GetActionOfCombo(8), 0u);
    EXPECT_EQ(GetComboOfAction(0x20), static_cast<std::uint32_t>(COMBO_AN_GANG));
    EXPECT_EQ(GetComboOfAction(ACTION_HU), 0u);
    EXPECT_EQ(GetComboOfAction(0x3), 0u);
    EXPECT_EQ(ACTION_HU, 0x80u);
    EXPECT_EQ(ACTION_JIAO_INFO, 0x100u);
    EXPECT_EQ(ACTION_BU_HUA, 0x200u);
}

} // namespace
} // namespace Game207
