/*
 * Checks dealing from a seed and the table of preset hands. RandCardList shuffles the leading
 * cards of the 52-card list into the output, while RandCardT shuffles the 54-card list and can
 * also draw a preset hand, returning its row number. Rows count from 1, so a row is read at index
 * row - 1, and 0 means that none was drawn. The seeds are fixed, so even the tests that count
 * frequencies repeat exactly. HandOracle judges the ordinary preset rows without calling the
 * library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "Game103/rules/game_logic.h"
#include "hand_oracle.h"

using Game103::CCardRandom;
using Game103::CGameLogic;

namespace {

// Sorts its own copy, so a deal can be compared with the deck regardless of order while a
// duplicate or a missing card still shows.
std::vector<std::uint8_t> Sorted(std::vector<std::uint8_t> cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
}

TEST(RandCardListTest, DealsTheFirstCardsOfTheDeckOnceEach) {
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{13}, std::size_t{52}}) {
        // 0xEE is no card of the deck, so a place left unwritten spoils the comparison. For a
        // count of 5 the deal must be 0x01 to 0x05 in some order, not five cards picked from the
        // whole deck.
        std::vector<std::uint8_t> output(count, 0xEE);
        EXPECT_EQ(CGameLogic::RandCardList(output, 7u), count);
        const std::vector<std::uint8_t> first(CGameLogic::m_bCardListData, CGameLogic::m_bCardListData + count);
        EXPECT_EQ(Sorted(output), Sorted(first)) << count;
    }
}

TEST(RandCardListTest, BoundsALongerOutputToTheDeck) {
    std::vector<std::uint8_t> output(60, 0xEE);
    EXPECT_EQ(CGameLogic::RandCardList(output, 3u), 52u);
    const std::vector<std::uint8_t> dealt(output.begin(), output.begin() + 52);
    EXPECT_EQ(Sorted(dealt), Sorted({std::begin(CGameLogic::m_bCardListData), std::end(CGameLogic::m_bCardListData)}));
    // The eight places past the deck must keep their filler.
    EXPECT_TRUE(std::all_of(output.begin() + 52, output.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(RandCardListTest, ASeedReplaysTheSameDeal) {
    std::array<std::uint8_t, 52> first{};
    std::array<std::uint8_t, 52> again{};
    std::array<std::uint8_t, 52> other{};
    CGameLogic::RandCardList(first, 20240101u);
    CGameLogic::RandCardList(again, 20240101u);
    CGameLogic::RandCardList(other, 20240102u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);

    // A caller's generator carries on from deal to deal, and replays as a whole.
    CCardRandom a(99);
    CCardRandom b(99);
    std::array<std::uint8_t, 52> a1{}, a2{}, b1{}, b2{};
    CGameLogic::RandCardList(a1, a);
    CGameLogic::RandCardList(a2, a);
    CGameLogic::RandCardList(b1, b);
    CGameLogic::RandCardList(b2, b);
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(a2, b2);
    EXPECT_NE(a1, a2);
}

TEST(RandCardListTest, EveryCardReachesEveryPlace) {
    // Over many seeds each of the 5 cards must turn up in each of the 5 places; a draw that ignores the
    // shrinking pool or never swaps fails this.
    std::array<std::array<int, 5>, 5> seen{};
    for (std::uint32_t seed = 0; seed < 500; ++seed) {
        std::array<std::uint8_t, 5> output{};
        CGameLogic::RandCardList(output, seed);
        for (std::size_t place = 0; place < 5; ++place) {
            // The five cards dealt are 0x01 to 0x05, so the byte less one is the column.
            ++seen[place][static_cast<std::size_t>(output[place] - 1)];
        }
    }
    for (const auto& place : seen) {
        for (int hits : place) {
            // With 500 deals, each of the 5 cards is expected about 100 times in a given place;
            // the bounds allow half as many either way.
            EXPECT_GT(hits, 50);
            EXPECT_LT(hits, 150);
        }
    }
}

TEST(RandCardListTest, IsSafeOnAnEmptyOutput) {
    // A default span has a null pointer and length 0, so nothing may be written through it.
    EXPECT_EQ(CGameLogic::RandCardList(std::span<std::uint8_t>{}, 1u), 0u);
}

// Holds a preset type with its first and last row number, both included.
struct PresetDraw {
    int type;
    int first;
    int last;
};

TEST(RandCardTTest, DrawsAPresetOfTheKindAskedFor) {
    for (const PresetDraw& kind :
         {PresetDraw{Game103::PRESET_TYPE_ORDINARY, 1, 110}, PresetDraw{Game103::PRESET_TYPE_STRONG, 111, 125}}) {
        std::set<int> drawn;
        for (std::uint32_t seed = 0; seed < 3000; ++seed) {
            std::array<std::uint8_t, 54> deck{};
            std::array<std::uint8_t, 5> hand{};
            const int row = CGameLogic::RandCardT(deck, hand, kind.type, seed);
            // The range checks have to end the test on failure, because row - 1 is used as an
            // index right after them.
            ASSERT_GE(row, kind.first);
            ASSERT_LE(row, kind.last);
            ASSERT_TRUE(std::equal(hand.begin(), hand.end(), CGameLogic::m_bPresetHands[row - 1]));
            drawn.insert(row);
        }
        // The division rounds down: 109 * 3 / 4 is 81, so at least 82 of the 110 ordinary rows
        // must turn up, and 14 * 3 / 4 is 10, so at least 11 of the 15 strong ones.
        EXPECT_GT(drawn.size(), static_cast<std::size_t>(kind.last - kind.first) * 3 / 4) << kind.type;
    }
}

TEST(RandCardTTest, DealsAllFiftyFourCardsOnce) {
    const std::vector<std::uint8_t> full(std::begin(CGameLogic::m_bCardListAll), std::end(CGameLogic::m_bCardListAll));
    for (int type : {0, 1, 2, 3}) {
        std::array<std::uint8_t, 54> deck{};
        std::array<std::uint8_t, 5> hand{};
        CGameLogic::RandCardT(deck, hand, type, 5u);
        // The deck must be complete for each type, so the cards of a preset hand are not taken out
        // of it.
        EXPECT_EQ(Sorted({deck.begin(), deck.end()}), Sorted(full)) << type;
        EXPECT_NE(std::vector<std::uint8_t>(deck.begin(), deck.end()), full);
    }
}

TEST(RandCardTTest, OtherTypesDrawNoPresetAndClearTheHand) {
    for (int type : {0, -1, 3, 125}) {
        std::array<std::uint8_t, 54> deck{};
        // Filled beforehand, so that the zeros show the call writes the hand even when it draws no
        // preset.
        std::array<std::uint8_t, 5> hand = {0x11, 0x12, 0x13, 0x14, 0x15};
        EXPECT_EQ(CGameLogic::RandCardT(deck, hand, type, 8u), 0);
        EXPECT_EQ(hand, (std::array<std::uint8_t, 5>{}));
    }
}

TEST(RandCardTTest, ASeedReplaysTheSameDealAndPreset) {
    std::array<std::uint8_t, 54> deck1{}, deck2{};
    std::array<std::uint8_t, 5> hand1{}, hand2{};
    EXPECT_EQ(CGameLogic::RandCardT(deck1, hand1, 1, 4242u), CGameLogic::RandCardT(deck2, hand2, 1, 4242u));
    EXPECT_EQ(deck1, deck2);
    EXPECT_EQ(hand1, hand2);
}

TEST(PresetHandsTest, HoldsTheKnownRows) {
    using Row = std::array<std::uint8_t, 5>;
    const auto row = [](int number) {
        Row r{};
        std::copy_n(CGameLogic::m_bPresetHands[number - 1], 5, r.begin());
        return r;
    };
    EXPECT_EQ(row(111), (Row{0x0C, 0x0B, 0x3B, 0x0A, 0x3A}));
    EXPECT_EQ(row(112), (Row{0x1C, 0x2C, 0x2B, 0x3B, 0x0A}));
    EXPECT_EQ(row(113), (Row{0x1C, 0x2C, 0x3C, 0x2B, 0x2A}));
    EXPECT_EQ(row(114), (Row{0x2C, 0x0B, 0x2B, 0x3B, 0x3A}));
    EXPECT_EQ(row(115), (Row{0x2C, 0x2B, 0x0A, 0x2A, 0x3A}));

    // The rows checked through these sets may stand anywhere in their range, but the order of the
    // cards within a row still counts.
    std::set<Row> ordinary, strong;
    for (int n = 1; n <= 110; ++n) {
        ordinary.insert(row(n));
    }
    for (int n = 116; n <= 125; ++n) {
        strong.insert(row(n));
    }
    EXPECT_EQ(ordinary.count({0x0C, 0x19, 0x18, 0x38, 0x21}), 1u);
    EXPECT_EQ(ordinary.count({0x1A, 0x4A, 0x07, 0x27, 0x13}), 1u);
    EXPECT_EQ(ordinary.count({0x2C, 0x2A, 0x3A, 0x29, 0x09}), 1u);
    EXPECT_EQ(strong.count({0x0D, 0x3D, 0x21, 0x31, 0x32}), 1u);
    EXPECT_EQ(strong.count({0x1D, 0x3D, 0x2D, 0x01, 0x02}), 1u);
    EXPECT_EQ(strong.count({0x3D, 0x01, 0x31, 0x21, 0x12}), 1u);
}

TEST(PresetHandsTest, OrdinaryRowsAreBullFiveToEightOrNoBull) {
    for (int n = 1; n <= 110; ++n) {
        HandOracle::Hand hand;
        std::copy_n(CGameLogic::m_bPresetHands[n - 1], 5, hand.begin());
        // Rows need not be stored pair first, so the best arrangement is asked for: 0x0C, 0x19,
        // 0x18, 0x38, 0x21 ends in three cards worth 17, yet 10 + 9 + 1 = 20 leaves 8 + 8 and mode
        // 6.
        const int mode = HandOracle::BestMode(hand);
        EXPECT_TRUE(mode == 0 || (mode >= 5 && mode <= 8)) << "row " << n << " mode " << mode;
        EXPECT_EQ(std::set<std::uint8_t>(hand.begin(), hand.end()).size(), 5u) << "row " << n;
    }
}

TEST(PresetHandsTest, StrongRowsHoldOnlyFacesAndTensOrKingsWithSmallCards) {
    for (int n = 111; n <= 125; ++n) {
        const std::uint8_t* r = CGameLogic::m_bPresetHands[n - 1];
        for (int k = 0; k < 5; ++k) {
            const int rank = r[k] & 0x0F;
            if (n <= 115) {
                EXPECT_GE(rank, 10) << "row " << n;
            } else {
                EXPECT_TRUE(rank == 13 || rank <= 3) << "row " << n;
            }
        }
    }
}

} // namespace
