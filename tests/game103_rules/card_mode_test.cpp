/*
 * Checks how GetCardMode turns five card bytes into a mode number and which multiplier GetModeTime
 * attaches to a mode. A table of named hands feeds one parameterised test; plain tests add short
 * hands, overlong hands and a sweep over byte values. The hands are laid out as the classifier
 * reads them: two cards for the value, then three that must total a multiple of ten. Special hands
 * are recognised from the five cards together and outrank that split.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;

namespace {

struct ModeCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    std::vector<std::uint8_t> cards; // as arranged: pair first, then the triple
    int mode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase; otherwise a failure prints the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class CardModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(CardModeTest, ClassifiesTheHandAsArranged) {
    EXPECT_EQ(CGameLogic::GetCardMode(GetParam().cards), GetParam().mode);
}

// Bull4 shows the split: 5 + 5 + 10 = 20 completes the triple, and 10 + 4 = 14 leaves the value 4.
// A pair ending in zero, like the two fives, gives bull-bull. FiveSmall totals 9, while
// SumTenIsNoFiveSmall totals 10 and is then judged by its triple, 2 + 2 + 4 = 8. Four aces and a
// five are a bomb as well as a total of 9, and the small total wins.
INSTANTIATE_TEST_SUITE_P(
    Hands, CardModeTest,
    testing::Values(
        ModeCase{"NoBull", {0x01, 0x02, 0x03, 0x04, 0x16}, Game103::CARD_MODE_NO_BULL},
        ModeCase{"Bull1", {0x0A, 0x01, 0x02, 0x03, 0x15}, 1}, ModeCase{"Bull2", {0x04, 0x08, 0x0B, 0x0C, 0x1D}, 2},
        ModeCase{"Bull3", {0x06, 0x07, 0x09, 0x01, 0x3A}, 3}, ModeCase{"Bull4", {0x2D, 0x04, 0x05, 0x15, 0x1A}, 4},
        ModeCase{"Bull5", {0x02, 0x03, 0x07, 0x13, 0x0D}, 5}, ModeCase{"Bull6", {0x08, 0x18, 0x06, 0x14, 0x0B}, 6},
        ModeCase{"Bull7", {0x1A, 0x07, 0x27, 0x13, 0x0D}, 7}, ModeCase{"Bull8", {0x29, 0x09, 0x2C, 0x2A, 0x3A}, 8},
        ModeCase{"Bull9", {0x09, 0x3D, 0x05, 0x02, 0x03}, 9},
        ModeCase{"BullBull", {0x07, 0x03, 0x0D, 0x0C, 0x0B}, Game103::CARD_MODE_BULL_BULL},
        ModeCase{"BullBullFromTwoFives", {0x05, 0x15, 0x08, 0x12, 0x1A}, Game103::CARD_MODE_BULL_BULL},
        ModeCase{"Bomb", {0x07, 0x17, 0x27, 0x37, 0x02}, Game103::CARD_MODE_BOMB},
        ModeCase{"BombOfKings", {0x0D, 0x1D, 0x2D, 0x3D, 0x0C}, Game103::CARD_MODE_BOMB},
        ModeCase{"FiveSmall", {0x01, 0x11, 0x21, 0x02, 0x04}, Game103::CARD_MODE_FIVE_SMALL},
        ModeCase{"FiveSmallBeatsBomb", {0x01, 0x11, 0x21, 0x31, 0x05}, Game103::CARD_MODE_FIVE_SMALL},
        ModeCase{"FiveFlowers", {0x0B, 0x1B, 0x0C, 0x0D, 0x3A}, Game103::CARD_MODE_FIVE_FLOWERS},
        ModeCase{"TenOfSuit0IsNoFlower", {0x0B, 0x1B, 0x0C, 0x0D, 0x0A}, Game103::CARD_MODE_BULL_BULL},
        ModeCase{"TenOfSuit2IsNoFlower", {0x0B, 0x1B, 0x0C, 0x0D, 0x2A}, Game103::CARD_MODE_BULL_BULL},
        ModeCase{"SumTenIsNoFiveSmall", {0x01, 0x11, 0x02, 0x12, 0x04}, Game103::CARD_MODE_NO_BULL},
        // the given order decides: only cards 3-5 form the triple
        ModeCase{"UnarrangedKingFirst", {0x0D, 0x07, 0x03, 0x0C, 0x0B}, Game103::CARD_MODE_NO_BULL},
        ModeCase{"ArrangedKingLast", {0x07, 0x03, 0x0D, 0x0C, 0x0B}, Game103::CARD_MODE_BULL_BULL}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(CardModeTest, RefusesAHandOfFewerThanFiveCards) {
    // The two cards in front make 10, so judging the pair without checking the count could give
    // bull-bull here.
    const std::vector<std::uint8_t> four = {0x07, 0x03, 0x0D, 0x0C};
    EXPECT_EQ(CGameLogic::GetCardMode(four), Game103::CARD_MODE_NO_BULL);
    EXPECT_EQ(CGameLogic::GetCardMode({}), Game103::CARD_MODE_NO_BULL);
}

TEST(CardModeTest, IgnoresCardsAfterTheFifth) {
    // Taking the triple from the end of the list would give 1 + 1 + 1 and no bull.
    const std::vector<std::uint8_t> cards = {0x07, 0x03, 0x0D, 0x0C, 0x0B, 0x01, 0x11, 0x21};
    EXPECT_EQ(CGameLogic::GetCardMode(cards), Game103::CARD_MODE_BULL_BULL);
}

TEST(CardModeTest, StaysWithinTheFourteenModesForAnyBytes) {
    for (int a = 0; a < 256; a += 3) {
        for (int b = 0; b < 256; b += 7) {
            const std::uint8_t cards[] = {static_cast<std::uint8_t>(a),
                                          static_cast<std::uint8_t>(b),
                                          0x3E,
                                          0x4F,
                                          static_cast<std::uint8_t>(a ^ b)};
            const int mode = CGameLogic::GetCardMode(cards);
            ASSERT_GE(mode, 0);
            ASSERT_LT(mode, Game103::CARD_MODE_COUNT);
        }
    }
}

struct MultiplierCase {
    int mode;
    int times;
};

TEST(ModeTimeTest, GivesTheBuiltInMultiplierOfEachMode) {
    // Modes -1 and 14 lie just outside the range and still give 1. The multiplier does not keep
    // rising with the mode number: 11 has the highest, 7, then 12 and 13 drop to 6 and 5.
    const MultiplierCase table[] = {{-1, 1},
                                    {0, 1},
                                    {1, 1},
                                    {2, 1},
                                    {3, 1},
                                    {4, 1},
                                    {5, 1},
                                    {6, 1},
                                    {7, 2},
                                    {8, 2},
                                    {9, 3},
                                    {10, 4},
                                    {11, 7},
                                    {12, 6},
                                    {13, 5},
                                    {14, 1}};
    for (const MultiplierCase& c : table) {
        EXPECT_EQ(CGameLogic::GetModeTime(c.mode), c.times) << c.mode;
    }
}

} // namespace
