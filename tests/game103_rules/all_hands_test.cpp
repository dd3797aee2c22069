#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "Game103/rules/game_logic.h"
#include "hand_oracle.h"

using Game103::CGameLogic;
using HandOracle::Hand;

namespace {

#ifdef GAME103_SAMPLED_HAND_SWEEP
constexpr std::uint64_t kHandStride = 13; // every 13th hand, which still meets every suit and order
#else
constexpr std::uint64_t kHandStride = 1;
#endif

std::string Describe(const Hand& hand) {
    std::ostringstream text;
    text << std::hex;
    for (std::uint8_t card : hand) {
        text << "0x" << int{card} << ' ';
    }
    return text.str();
}

// Collects disagreements without flooding the log: counts them and keeps the first few.
class Mismatches {
public:
    void Add(const std::string& what, const Hand& hand, int got, int expected) {
        if (++m_count <= 5) {
            m_examples += what + " of " + Describe(hand) + "got " + std::to_string(got) + ", expected " +
                          std::to_string(expected) + "\n";
        }
    }
    std::uint64_t Count() const { return m_count; }
    const std::string& Examples() const { return m_examples; }

private:
    std::uint64_t m_count = 0;
    std::string m_examples;
};

class AllHandsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                s_deck.push_back(static_cast<std::uint8_t>(suit * 16 + rank));
            }
        }
        std::array<int, 5> order = {0, 1, 2, 3, 4};
        do {
            s_orders.push_back(order);
        } while (std::next_permutation(order.begin(), order.end()));
    }

    // Calls check(hand) for every five-card hand of the deck (or every kHandStride-th), each hand in one of
    // the 120 orders of its cards so that every position meets every kind of card.
    template <typename Check>
    static std::uint64_t ForEachHand(Check check) {
        std::uint64_t seen = 0;
        std::uint64_t visited = 0;
        const std::size_t n = s_deck.size();
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b)
                for (std::size_t c = b + 1; c < n; ++c)
                    for (std::size_t d = c + 1; d < n; ++d)
                        for (std::size_t e = d + 1; e < n; ++e, ++seen) {
                            if (seen % kHandStride != 0) {
                                continue;
                            }
                            const std::uint8_t cards[5] = {s_deck[a], s_deck[b], s_deck[c], s_deck[d], s_deck[e]};
                            const std::array<int, 5>& order = s_orders[seen % s_orders.size()];
                            Hand hand;
                            for (int k = 0; k < 5; ++k) {
                                hand[static_cast<std::size_t>(k)] = cards[order[static_cast<std::size_t>(k)]];
                            }
                            check(hand);
                            ++visited;
                        }
        EXPECT_EQ(seen, 2598960u);
        return visited;
    }

    static std::vector<std::uint8_t> s_deck;
    static std::vector<std::array<int, 5>> s_orders;
};

std::vector<std::uint8_t> AllHandsTest::s_deck;
std::vector<std::array<int, 5>> AllHandsTest::s_orders;

TEST_F(AllHandsTest, CardModeAndPairSearchAgreeWithTheRulesOnEveryHand) {
    Mismatches mismatches;
    std::array<std::uint64_t, Game103::CARD_MODE_COUNT> bestModes{};

    const std::uint64_t visited = ForEachHand([&](const Hand& hand) {
        const int asHeld = CGameLogic::GetCardMode(hand);
        const int expectedAsHeld = HandOracle::ModeAsArranged(hand);
        if (asHeld != expectedAsHeld) {
            mismatches.Add("mode as held", hand, asHeld, expectedAsHeld);
        }

        std::uint8_t i = 0;
        std::uint8_t j = 1;
        const int found = CGameLogic::CheckHaveNiuNiu(hand, i, j);
        const HandOracle::Pair pair = HandOracle::FirstBullPair(hand);
        if (found != (pair.found ? 1 : 0) || i != pair.i || j != pair.j) {
            mismatches.Add("pair search (found*100 + i*10 + j)",
                           hand,
                           found * 100 + i * 10 + j,
                           (pair.found ? 100 : 0) + pair.i * 10 + pair.j);
        }

        // What the bull button sends: the pair first, then the other three in the order held.
        int best = asHeld;
        if (found == 1) {
            std::uint8_t arranged[5] = {hand[i], hand[j]};
            std::size_t next = 2;
            for (std::size_t k = 0; k < 5; ++k) {
                if (k != i && k != j) {
                    arranged[next++] = hand[k];
                }
            }
            best = CGameLogic::GetCardMode(arranged);
        }
        const int expectedBest = HandOracle::BestMode(hand);
        if (best != expectedBest) {
            mismatches.Add("arranged mode", hand, best, expectedBest);
        }
        if (best >= 0 && best < Game103::CARD_MODE_COUNT) {
            ++bestModes[static_cast<std::size_t>(best)];
        }
    });

    EXPECT_EQ(mismatches.Count(), 0u) << mismatches.Examples();
    if (kHandStride == 1) {
        EXPECT_EQ(visited, 2598960u);
        // How the 2,598,960 hands fall into the modes at their best arrangement. Bombs: 13 x 48 four of a
        // kind less the 20 that are five small; five flowers: 768 of faces only (less their bombs) and 492
        // with the ten of suit 3.
        const std::array<std::uint64_t, Game103::CARD_MODE_COUNT> expected = {
            871400, 171288, 168072, 171288, 168072, 177408, 168072, 171288, 168072, 171288, 190484, 604, 364, 1260};
        EXPECT_EQ(bestModes, expected);
    }
}

} // namespace
