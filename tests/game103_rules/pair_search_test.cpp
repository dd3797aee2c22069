/*
 * Exercises the search for two cards whose removal leaves three that total a multiple of ten, and
 * the helpers that judge a hand or a player record. The caller passes the starting pair in i and j
 * and reads the pair where the search ended from the same variables. CheckHaveNiuNiu answers 1
 * when it finds a pair, whereas CheckNiuNiu answers 0 for a bull or a special hand and 1 for
 * neither, so the two results must not be confused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;
using Game103::PlayDat;

namespace {

struct PairCase {
    std::string name;
    std::vector<std::uint8_t> cards;
    int found;
    int i;
    int j;
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class PairSearchTest : public testing::TestWithParam<PairCase> {};

TEST_P(PairSearchTest, StopsAtTheFirstPairThatLeavesABull) {
    const PairCase& c = GetParam();
    std::uint8_t i = 0;
    std::uint8_t j = 1;
    EXPECT_EQ(CGameLogic::CheckHaveNiuNiu(c.cards, i, j), c.found);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(j, c.j);
}

// In the first hand (0, 1) leaves 23, (0, 2) leaves 27 and (0, 3) leaves 20, which ends the
// search. A search that finds nothing ends at (3, 4), the same place as LastPair, so success has
// to be read from the return value and not from the positions.
INSTANTIATE_TEST_SUITE_P(Hands, PairSearchTest,
                         testing::Values(
                             // king and queen come before seven and three, whatever the pair is worth
                             PairCase{"KingQueenBeforeSevenThree", {0x0D, 0x07, 0x03, 0x0C, 0x0B}, 1, 0, 3},
                             PairCase{"SevenEight", {0x07, 0x05, 0x08, 0x02, 0x03}, 1, 0, 2},
                             PairCase{"TwoSix", {0x01, 0x02, 0x04, 0x05, 0x06}, 1, 1, 4},
                             PairCase{"NoBull", {0x06, 0x07, 0x08, 0x09, 0x0D}, 0, 3, 4},
                             PairCase{"FirstPair", {0x01, 0x02, 0x03, 0x0D, 0x17}, 1, 0, 1},
                             PairCase{"LastPair", {0x03, 0x17, 0x0D, 0x04, 0x05}, 1, 3, 4},
                             // the search ignores special hands: a bomb of kings with a five still gives a pair
                             PairCase{"BombOfKingsHand", {0x0D, 0x1D, 0x2D, 0x3D, 0x05}, 1, 0, 4},
                             PairCase{"BombOfSevensHand", {0x07, 0x17, 0x27, 0x37, 0x02}, 0, 3, 4},
                             PairCase{"FiveSmallHand", {0x01, 0x11, 0x21, 0x31, 0x05}, 0, 3, 4}),
                         [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(PairSearchTest, ResumesFromTheStartThatIsPassed) {
    const std::uint8_t cards[] = {0x0D, 0x07, 0x03, 0x0C, 0x0B};
    // Starting at (1, 3) passes over the pair (1, 2), seven and three, although it would leave 30;
    // a search that set j back to i + 1 would stop there.
    std::uint8_t i = 1;
    std::uint8_t j = 3;
    EXPECT_EQ(CGameLogic::CheckHaveNiuNiu(cards, i, j), 1);
    EXPECT_EQ(i, 3); // (1, 3) to (2, 4) leave 23 or 27; queen and jack leave king, seven, three
    EXPECT_EQ(j, 4);
}

TEST(PairSearchTest, RefusesAStartOutsideTheFivePositionsWithoutReading) {
    const std::uint8_t cards[] = {0x0D, 0x07, 0x03, 0x0C, 0x0B};
    // A start needs i < j < 5. A refused start leaves both positions as they were, unlike a search
    // that finds nothing, which moves them to (3, 4).
    const std::uint8_t starts[][2] = {{1, 1}, {2, 1}, {0, 5}, {4, 5}, {4, 4}, {200, 201}, {0xFF, 0xFF}};
    for (const auto& start : starts) {
        std::uint8_t i = start[0];
        std::uint8_t j = start[1];
        EXPECT_EQ(CGameLogic::CheckHaveNiuNiu(cards, i, j), 0) << int{start[0]} << "," << int{start[1]};
        EXPECT_EQ(i, start[0]);
        EXPECT_EQ(j, start[1]);
    }
}

TEST(PairSearchTest, RefusesFewerThanFiveCards) {
    const std::vector<std::uint8_t> four = {0x0D, 0x07, 0x03, 0x0C};
    std::uint8_t i = 0;
    std::uint8_t j = 1;
    EXPECT_EQ(CGameLogic::CheckHaveNiuNiu(four, i, j), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);
}

PlayDat Player(std::vector<std::uint8_t> cards) {
    PlayDat player{};
    player.bChairID = 1;
    player.bStatus = 5;
    // The copy has no bound of its own, so the argument must not exceed the five places of
    // bCardData; places it does not fill stay zero.
    std::copy(cards.begin(), cards.end(), player.bCardData);
    return player;
}

TEST(PlayerRecordTest, SpecialTestReadsTheRecordsCards) {
    EXPECT_TRUE(CGameLogic::CheckWuXiaoAndZhaDanNiu(Player({0x01, 0x11, 0x21, 0x02, 0x04}), 5));
    EXPECT_TRUE(CGameLogic::CheckWuXiaoAndZhaDanNiu(Player({0x07, 0x17, 0x0D, 0x27, 0x37}), 5));
    // These are five flowers, a special hand that this check does not cover.
    EXPECT_FALSE(CGameLogic::CheckWuXiaoAndZhaDanNiu(Player({0x0B, 0x1B, 0x0C, 0x0D, 0x3A}), 5));
    EXPECT_FALSE(CGameLogic::CheckWuXiaoAndZhaDanNiu(Player({0x0D, 0x07, 0x03, 0x0C, 0x0B}), 5));
    // a count beyond the record is bounded to its five cards
    EXPECT_TRUE(CGameLogic::CheckWuXiaoAndZhaDanNiu(Player({0x07, 0x17, 0x0D, 0x27, 0x37}), 255));
}

TEST(PlayerRecordTest, NiuNiuCheckAnswersZeroForABullOrASpecialHand) {
    std::uint8_t i = 9;
    std::uint8_t j = 9;
    EXPECT_EQ(CGameLogic::CheckNiuNiu(Player({0x0D, 0x07, 0x03, 0x0C, 0x0B}), 5, i, j), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 3);

    // Four sevens and a two hold no pair that leaves a bull, so the 0 comes from the bomb and (0,
    // 1) marks no find.
    EXPECT_EQ(CGameLogic::CheckNiuNiu(Player({0x07, 0x17, 0x27, 0x37, 0x02}), 5, i, j), 0);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(j, 1);

    EXPECT_EQ(CGameLogic::CheckNiuNiu(Player({0x06, 0x07, 0x08, 0x09, 0x0D}), 5, i, j), 1);
    EXPECT_EQ(i, 0xFF);
    EXPECT_EQ(j, 0xFF);
}

TEST(HandSumTest, AddsThePointsOfAtMostFiveCards) {
    // The sum is 1 + 10 + 9 + 10 + 0: 0x4E counts ten and 0x40 nothing. In the longer hand the
    // king in sixth place is left out; with it the sum would be 25.
    const std::vector<std::uint8_t> hand = {0x01, 0x0D, 0x09, 0x4E, 0x40};
    EXPECT_EQ(CGameLogic::GetWuXiaoSum(hand), 30);
    const std::vector<std::uint8_t> longer = {0x01, 0x02, 0x03, 0x04, 0x05, 0x0D};
    EXPECT_EQ(CGameLogic::GetWuXiaoSum(longer), 15);
    EXPECT_EQ(CGameLogic::GetWuXiaoSum({}), 0);
}

TEST(HighestCardTest, ComparesTheHighestOrderIndexOfEachHand) {
    const std::uint8_t kingOfSuit3[] = {0x01, 0x02, 0x03, 0x3D, 0x04};
    const std::uint8_t kingOfSuit2[] = {0x2D, 0x1D, 0x0D, 0x3C, 0x2C};
    const std::uint8_t tenHigh[] = {0x0A, 0x09, 0x19, 0x29, 0x39};
    const std::uint8_t jokerHigh[] = {0x41, 0x42, 0x09, 0x08, 0x07};
    // The first hand must be strictly higher, so a hand against itself gives false. 0x0A has index
    // 38 and 0x42 has 37, which is why the ten wins below.
    EXPECT_TRUE(CGameLogic::CmpCardsByCards(kingOfSuit3, kingOfSuit2));
    EXPECT_FALSE(CGameLogic::CmpCardsByCards(kingOfSuit2, kingOfSuit3));
    EXPECT_FALSE(CGameLogic::CmpCardsByCards(kingOfSuit3, kingOfSuit3));
    EXPECT_TRUE(CGameLogic::CmpCardsByCards(tenHigh, jokerHigh));
    EXPECT_TRUE(CGameLogic::CmpCardsByCards(jokerHigh, {}));
}

} // namespace
