/*
 * Pins down how three CGameLogic checks judge a list of card bytes: five small, bomb and five
 * flowers. A table of named hands gives the expected verdicts, plain tests cover the returned
 * index, short lists, empty slots and longer lists, and a pseudo-random run compares the checks
 * with a second reading built on SortCardByValueAndColor. A card byte holds its rank in the low
 * four bits and its suit in the high four, so 0x3A is the ten of suit 3.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;

namespace {

// The flags are independent, since one hand can pass two checks: four kings and a queen are both a
// bomb and five flowers.
struct SpecialCase {
    std::string name;
    std::vector<std::uint8_t> cards;
    bool fiveSmall;
    bool bomb;
    bool fiveFlowers;
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

class SpecialHandTest : public testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialHandTest, RecognisesEachSpecialHand) {
    const SpecialCase& c = GetParam();
    EXPECT_EQ(CGameLogic::CheckWuXiaoNiu(c.cards) != 0, c.fiveSmall);
    EXPECT_EQ(CGameLogic::CheckZhaDanNiu(c.cards) != 0, c.bomb);
    EXPECT_EQ(CGameLogic::CheckWuHuaNiu(c.cards) != 0, c.fiveFlowers);
}

// Rows sit on both sides of the limits: 1+1+1+2+4 = 9 points is five small while 1+1+2+2+4 = 10 is
// not, and beside four faces the ten of suit 3 passes where the tens of suits 0 to 2 fail. The
// name also becomes part of the test's name, so it must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Hands, SpecialHandTest,
    testing::Values(SpecialCase{"AcesTwoFourSumNine", {0x01, 0x11, 0x21, 0x02, 0x04}, true, false, false},
                    SpecialCase{"TwoAcesTwoTwosFourSumTen", {0x01, 0x11, 0x02, 0x12, 0x04}, false, false, false},
                    SpecialCase{"FiveTakesPart", {0x05, 0x01, 0x11, 0x21, 0x31}, true, true, false},
                    SpecialCase{"FourTwosAndAce", {0x02, 0x12, 0x22, 0x32, 0x01}, true, true, false},
                    SpecialCase{"FourSevensLowFifth", {0x07, 0x17, 0x27, 0x37, 0x02}, false, true, false},
                    SpecialCase{"FourSevensHighFifth", {0x07, 0x17, 0x27, 0x37, 0x0D}, false, true, false},
                    SpecialCase{"FourKingsAndQueen", {0x0D, 0x1D, 0x2D, 0x3D, 0x0C}, false, true, true},
                    SpecialCase{"ThreeOfAKindIsNoBomb", {0x07, 0x17, 0x27, 0x08, 0x18}, false, false, false},
                    SpecialCase{"FacesWithHighestTen", {0x0B, 0x1B, 0x0C, 0x0D, 0x3A}, false, false, true},
                    SpecialCase{"FacesWithTenOfSuit0", {0x0B, 0x1B, 0x0C, 0x0D, 0x0A}, false, false, false},
                    SpecialCase{"FacesWithTenOfSuit1", {0x0B, 0x1B, 0x0C, 0x0D, 0x1A}, false, false, false},
                    SpecialCase{"FacesWithTenOfSuit2", {0x0B, 0x1B, 0x0C, 0x0D, 0x2A}, false, false, false},
                    SpecialCase{"FacesOnly", {0x2B, 0x3C, 0x1C, 0x0D, 0x3D}, false, false, true},
                    SpecialCase{"OrdinaryHand", {0x0D, 0x07, 0x03, 0x0C, 0x0B}, false, false, false}),
    [](const testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

// The cards are out of order, so the deciding one has to be found: in the first hand it stands
// last.
TEST(SpecialHandTest, ResultsCarryTheOrderIndexOfTheDecidingCard) {
    const std::uint8_t fiveSmall[] = {0x11, 0x02, 0x21, 0x31, 0x12}; // highest card: two of suit 1
    EXPECT_EQ(CGameLogic::CheckWuXiaoNiu(fiveSmall), 5);
    const std::uint8_t fiveFlowers[] = {0x3D, 0x2B, 0x3A, 0x1C, 0x0B}; // lowest card: ten of suit 3
    EXPECT_EQ(CGameLogic::CheckWuHuaNiu(fiveFlowers), 41);
    const std::uint8_t faces[] = {0x3D, 0x2B, 0x1C, 0x0B, 0x1B}; // lowest card: jack of suit 0
    EXPECT_EQ(CGameLogic::CheckWuHuaNiu(faces), 42);
}

// A short list is padded with empty slots, and empty slots never make a special hand: without that rule
// one card would be a bomb (four empty slots share a rank) and four small cards would be five small.
TEST(SpecialHandTest, FewerThanFiveCardsAreNeverSpecial) {
    const std::vector<std::vector<std::uint8_t>> shortHands = {
        {}, {0x07}, {0x01, 0x02}, {0x01, 0x11, 0x21, 0x31}, {0x0D, 0x1D, 0x2D, 0x3D}, {0x0B, 0x1B, 0x2B, 0x3B}};
    for (const auto& hand : shortHands) {
        EXPECT_EQ(CGameLogic::CheckWuXiaoNiu(hand), 0) << hand.size();
        EXPECT_EQ(CGameLogic::CheckZhaDanNiu(hand), 0) << hand.size();
        EXPECT_EQ(CGameLogic::CheckWuHuaNiu(hand), 0) << hand.size();
    }
}

TEST(SpecialHandTest, AnEmptySlotInFiveCardsIsNeverSpecial) {
    // One, two and one make 4 points, under the limit of 9, yet the empty slots rule the hand out.
    const std::uint8_t small[] = {0x01, 0x00, 0x02, 0x11, 0x00};
    const std::uint8_t bomb[] = {0x07, 0x17, 0x27, 0x37, 0x00};
    EXPECT_EQ(CGameLogic::CheckWuXiaoNiu(small), 0);
    EXPECT_EQ(CGameLogic::CheckZhaDanNiu(bomb), 0);
}

TEST(SpecialHandTest, ReadsOnlyTheFirstFiveOfALongerList) {
    // The sixth card would make four of a kind; the first five are five small.
    const std::uint8_t cards[] = {0x01, 0x11, 0x21, 0x02, 0x04, 0x31, 0x0D, 0x0D};
    EXPECT_NE(CGameLogic::CheckWuXiaoNiu(cards), 0);
    EXPECT_EQ(CGameLogic::CheckZhaDanNiu(cards), 0);
    const std::uint8_t flowersThenSmall[] = {0x0B, 0x1B, 0x0C, 0x0D, 0x3A, 0x01};
    EXPECT_NE(CGameLogic::CheckWuHuaNiu(flowersThenSmall), 0);
}

TEST(SpecialHandTest, LeavesTheCallersCardsInTheirOrder) {
    // The ace stands before the kings, so a check that sorted the caller's list highest card first
    // would move it and fail the comparison.
    const std::vector<std::uint8_t> held = {0x01, 0x0D, 0x1D, 0x2D, 0x3D};
    std::vector<std::uint8_t> cards = held;
    CGameLogic::CheckZhaDanNiu(cards);
    CGameLogic::CheckWuXiaoNiu(cards);
    CGameLogic::CheckWuHuaNiu(cards);
    EXPECT_EQ(cards, held);
}

} // namespace

namespace {

// The rules of the three tests applied to a list ordered by SortCardByValueAndColor.
struct SortedReading {
    // Works on its own copy, so sorting leaves the caller's cards as they were for the checks
    // under test.
    explicit SortedReading(std::vector<std::uint8_t> cards) : sorted(std::move(cards)) {
        CGameLogic::SortCardByValueAndColor(sorted);
    }
    // Sorted highest first, an empty slot ends up last, so looking at the last place is enough.
    bool Complete() const { return sorted.size() == 5 && sorted[4] != 0x00; }
    int FiveSmall() const {
        int sum = 0;
        for (std::uint8_t card : sorted) {
            sum += CGameLogic::GetCardPos(card);
        }
        return Complete() && sum <= 9 ? CGameLogic::GetCardIndex(sorted[0]) : 0;
    }
    int Bomb() const {
        // With equal ranks side by side, four of a kind fill places 0 to 3 (7 7 7 7 2) or 1 to 4
        // (K 7 7 7 7), so comparing the ends of both stretches finds them.
        const auto rank = [this](std::size_t k) { return sorted[k] & 0x0F; };
        return Complete() && (rank(0) == rank(3) || rank(1) == rank(4)) ? 1 : 0;
    }
    int FiveFlowers() const {
        // Read before Complete is asked, so the list must hold five entries. The limit of 40 lets
        // through the ten of suit 3 (41) and the jack of suit 0 (42).
        const int lowest = CGameLogic::GetCardIndex(sorted[4]);
        return Complete() && lowest > 40 ? lowest : 0;
    }
    std::vector<std::uint8_t> sorted;
};

// Bytes outside the deck take part too: 0x4x, card backs, empty slots and nonsense.
TEST(SpecialHandTest, AgreeWithTheSortOperationOnAnyBytes) {
    const std::uint8_t alphabet[] = {0x00, 0x01, 0x11, 0x31, 0x02, 0x05, 0x15, 0x09, 0x0A, 0x1A,
                                     0x2A, 0x3A, 0x0B, 0x3B, 0x0C, 0x1D, 0x3D, 0x10, 0x40, 0x41,
                                     0x42, 0x4A, 0x3E, 0x4E, 0x4F, 0x0E, 0x0F, 0xF1, 0xFF};
    constexpr std::size_t n = sizeof alphabet;
    std::uint32_t state = 12345;
    for (int round = 0; round < 200000; ++round) {
        std::vector<std::uint8_t> cards(5);
        for (std::uint8_t& card : cards) {
            // The fixed seed repeats the same hands on each run, and unsigned arithmetic wraps by
            // definition. The card is picked from the upper bits, as the low bits of such a
            // generator repeat after short cycles.
            state = state * 1103515245u + 12345u;
            card = alphabet[(state >> 16) % n];
        }
        const SortedReading reading(cards);
        ASSERT_EQ(CGameLogic::CheckWuXiaoNiu(cards), reading.FiveSmall());
        ASSERT_EQ(CGameLogic::CheckZhaDanNiu(cards), reading.Bomb());
        ASSERT_EQ(CGameLogic::CheckWuHuaNiu(cards), reading.FiveFlowers());
    }
}

} // namespace
