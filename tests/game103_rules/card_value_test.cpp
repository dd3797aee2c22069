/*
 * Pins down how a card byte is read: what it counts towards a bull, where it stands in the card
 * order, and how a hand sorts. The high nibble is the suit and the low nibble the rank, but 0x41
 * and 0x42 hold places of their own between the nines and the tens of the card order. Index order
 * and sort order differ, so one cannot stand in for the other. The 52-card list checked here also
 * supplies the cards for the full sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "Game103/rules/game_logic.h"

using Game103::CGameLogic;

namespace {

struct ByteValue {
    std::uint8_t card;
    int expected;
};

// The conversion to int prints a number; a plain uint8_t would go out as a character.
void PrintTo(const ByteValue& c, std::ostream* out) { *out << "0x" << std::hex << int{c.card}; }

class CardPointTest : public testing::TestWithParam<ByteValue> {};

TEST_P(CardPointTest, CountsTowardsABull) { EXPECT_EQ(CGameLogic::GetCardPos(GetParam().card), GetParam().expected); }

// Ranks from ten up count 10. Even 0x41 counts 10 despite its low nibble of 1, whereas 0x40 counts
// 0, like 0x00 and 0x30.
INSTANTIATE_TEST_SUITE_P(Bytes, CardPointTest,
                         testing::Values(ByteValue{0x01, 1}, ByteValue{0x31, 1}, ByteValue{0x05, 5}, ByteValue{0x09, 9},
                                         ByteValue{0x29, 9}, ByteValue{0x0A, 10}, ByteValue{0x1B, 10},
                                         ByteValue{0x2C, 10}, ByteValue{0x3D, 10}, ByteValue{0x40, 0},
                                         ByteValue{0x41, 10}, ByteValue{0x4A, 10}, ByteValue{0x4E, 10},
                                         ByteValue{0x4F, 10}, ByteValue{0x3E, 10}, ByteValue{0x00, 0},
                                         ByteValue{0x30, 0}, ByteValue{0xFF, 10}));

TEST(CardIndexTest, FollowsTheCardOrderFromAcesToKings) {
    // Aces, twos ... nines by suit, the two 0x4x bytes, then tens, jacks, queens and kings by suit.
    std::vector<std::uint8_t> order;
    for (int rank = 1; rank <= 9; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            order.push_back(static_cast<std::uint8_t>(suit * 16 + rank));
        }
    }
    // The 36 cards before these two take indices 0 to 35, so they get 36 and 37, and the first
    // ten, 0x0A, follows at 38.
    order.push_back(0x41);
    order.push_back(0x42);
    for (int rank = 10; rank <= 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            order.push_back(static_cast<std::uint8_t>(suit * 16 + rank));
        }
    }
    ASSERT_EQ(order.size(), 54u);
    for (std::size_t index = 0; index < order.size(); ++index) {
        EXPECT_EQ(CGameLogic::GetCardIndex(order[index]), index) << std::hex << int{order[index]};
    }
}

// Index 0 also belongs to 0x01, so a zero alone does not tell an unknown byte from the first ace.
// 0x4E and 0x4F are in this group although the 54-card list ends with them.
TEST(CardIndexTest, GivesZeroForEveryByteOutsideTheOrder) {
    for (int card : {0x00, 0x0E, 0x0F, 0x10, 0x3E, 0x3F, 0x40, 0x43, 0x4E, 0x4F, 0x80, 0xFF}) {
        EXPECT_EQ(CGameLogic::GetCardIndex(static_cast<std::uint8_t>(card)), 0) << std::hex << card;
    }
    EXPECT_EQ(CGameLogic::GetCardIndex(0x3A), 41);
    EXPECT_EQ(CGameLogic::GetCardIndex(0x0B), 42);
    EXPECT_EQ(CGameLogic::GetCardIndex(0x3D), 53);
}

TEST(CardListTest, DeckRunsSuitBySuitFromAceToKing) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Suit 2, rank 5 sits at 2 * 13 + 5 - 1 = 30 and is the byte 0x25.
            EXPECT_EQ(CGameLogic::m_bCardListData[suit * 13 + rank - 1], suit * 16 + rank);
        }
    }
    EXPECT_TRUE(std::equal(std::begin(CGameLogic::m_bCardListData),
                           std::end(CGameLogic::m_bCardListData),
                           std::begin(CGameLogic::m_bCardListAll)));
    EXPECT_EQ(CGameLogic::m_bCardListAll[52], 0x4E);
    EXPECT_EQ(CGameLogic::m_bCardListAll[53], 0x4F);
}

struct SortCase {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> sorted;
};

void PrintTo(const SortCase& c, std::ostream* out) { *out << c.input.size() << " cards"; }

class SortCardTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortCardTest, DescendsByRankThenSuit) {
    // The sort works in place and the parameter is const, hence the copy.
    std::vector<std::uint8_t> cards = GetParam().input;
    CGameLogic::SortCardByValueAndColor(cards);
    EXPECT_EQ(cards, GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(Hands, SortCardTest,
                         testing::Values(SortCase{{0x01, 0x0D, 0x07, 0x2B, 0x13}, {0x0D, 0x2B, 0x07, 0x13, 0x01}},
                                         SortCase{{0x07, 0x37, 0x17, 0x27, 0x05}, {0x37, 0x27, 0x17, 0x07, 0x05}},
                                         // the ace is the lowest rank here even though it heads the card order
                                         SortCase{{0x31, 0x02, 0x21}, {0x02, 0x31, 0x21}},
                                         // a 0x4x byte is sorted by its nibbles like any other
                                         SortCase{{0x4E, 0x3D, 0x0E, 0x00}, {0x4E, 0x0E, 0x3D, 0x00}},
                                         SortCase{{0x05, 0x05, 0x15}, {0x15, 0x05, 0x05}}, SortCase{{0x09}, {0x09}},
                                         SortCase{{}, {}}));

TEST(SortCardTest, SortsAWholeShuffledDeck) {
    std::vector<std::uint8_t> deck(std::rbegin(CGameLogic::m_bCardListData), std::rend(CGameLogic::m_bCardListData));
    // Reversed, the deck begins with the highest card already in front; after the rotation it
    // begins with 0x29, in the middle of a suit.
    std::rotate(deck.begin(), deck.begin() + 17, deck.end());
    CGameLogic::SortCardByValueAndColor(deck);
    for (std::size_t k = 0; k < deck.size(); ++k) {
        // Each rank fills four places, highest suit first: k = 5 gives rank 12 and suit 2, the
        // byte 0x2C.
        const int rank = 13 - static_cast<int>(k / 4);
        const int suit = 3 - static_cast<int>(k % 4);
        EXPECT_EQ(deck[k], suit * 16 + rank) << k;
    }
}

} // namespace
