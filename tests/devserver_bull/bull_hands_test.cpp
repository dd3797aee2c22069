// The table's classification of every five-card hand against an oracle written here from the rules of the game,
// and the ranking and settlement it decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "devserver/games/bull/bull_hands.h"

namespace {

using devserver::games::bull::beats;
using devserver::games::bull::bet_options;
using devserver::games::bull::cap_at_gold;
using devserver::games::bull::Cards;
using devserver::games::bull::ChairGold;
using devserver::games::bull::Classified;
using devserver::games::bull::classify;
using devserver::games::bull::default_mode_times;
using devserver::games::bull::same_cards;
using devserver::games::bull::settle;

// Two kinds of check share the helpers below. The oracle and the layout check use points(), which
// reads the rank from a card byte's low four bits (the suit sits above them) and counts ten and
// the court cards as 10. The first test walks the whole deck through classify(), and the later
// ones build on it: hand() turns raw cards into classified hands, which beats() ranks and settle()
// pays out. cap_at_gold() then gets plain scores, and bet_options() a plain base. The tests keep
// no state between them, so their order does not matter.
int points(std::uint8_t card) {
    const int rank = card & 0x0F;
    return rank >= 10 ? 10 : rank;
}

// Mode of a hand however it is held: five small (sum at most 9), bomb (four of a rank), five flowers (jacks,
// queens and kings, with only the ten of the highest suit besides), else a bull when three cards make ten.
int oracle_mode(const Cards& hand) {
    int total = 0;
    std::array<int, 14> ranks{};
    bool flowers = true;
    for (std::uint8_t card : hand) {
        total += points(card);
        ++ranks[card & 0x0F];
        flowers = flowers && ((card & 0x0F) >= 11 || card == 0x3A);
    }
    // This check must come before the one for four of a rank: four aces and a five total 9 and
    // count as five small, not as a bomb.
    if (total <= 9) {
        return 12;
    }
    if (std::find(ranks.begin(), ranks.end(), 4) != ranks.end()) {
        return 11;
    }
    // Five flowers are five ten-point cards, so the search below would call them bull-bull. Four
    // jacks and a queen never get this far, being a bomb already.
    if (flowers) {
        return 13;
    }
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            for (int c = b + 1; c < 5; ++c) {
                // The first such triple settles the mode. It adds a multiple of ten, so the other
                // two cards give the same last digit as the total, whichever triple is found. For
                // 2, 3, 5, 4, 5 the total is 19 and the mode 9; a last digit of 0 is bull-bull,
                // mode 10.
                if ((points(hand[a]) + points(hand[b]) + points(hand[c])) % 10 == 0) {
                    return total % 10 == 0 ? 10 : total % 10;
                }
            }
        }
    }
    // A total that ends in 0 is not enough: 3, 3, 5, king, 9 total 30, yet no three of them make
    // ten.
    return 0;
}

TEST(BullHands, EveryFiveCardHandIsClassifiedAsTheOracleSays) {
    std::array<std::uint8_t, 52> deck{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Each suit fills 13 places in a row, so rank 1 of suit 2 lands at index 26 as 0x21.
            deck[static_cast<std::size_t>(suit * 13 + rank - 1)] = static_cast<std::uint8_t>(suit << 4 | rank);
        }
    }
    std::map<int, long> counts;
    long hands = 0;
    long mismatches = 0;
    // Each index starts one past the one before it, so a hand is met once and in one order only;
    // that gives the 52-choose-5 count expected below.
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            for (int c = b + 1; c < 52; ++c) {
                for (int d = c + 1; d < 52; ++d) {
                    for (int e = d + 1; e < 52; ++e) {
                        const Cards hand = {deck[a], deck[b], deck[c], deck[d], deck[e]};
                        const Classified got = classify(hand);
                        const int want = oracle_mode(hand);
                        ++hands;
                        ++counts[got.mode];
                        // same_cards is checked apart from the mode, so a classification that
                        // loses or swaps a card fails even when its mode is right.
                        bool ok = got.mode == want && same_cards(got.cards, hand);
                        if (ok && want >= 1 && want <= 10) {
                            // A bull is shown pair first: the three after it make ten, the pair the bull.
                            const int triple = points(got.cards[2]) + points(got.cards[3]) + points(got.cards[4]);
                            const int pair = (points(got.cards[0]) + points(got.cards[1])) % 10;
                            ok = triple % 10 == 0 && (pair == 0 ? 10 : pair) == want;
                        } else if (ok) {
                            ok = got.cards == hand; // specials and no bull keep the order dealt
                        }
                        // Every mismatch is counted, but only the first five are printed, so a
                        // broken rule does not flood the log with up to millions of hands.
                        if (!ok && ++mismatches <= 5) {
                            ADD_FAILURE() << std::hex << int(hand[0]) << " " << int(hand[1]) << " " << int(hand[2])
                                          << " " << int(hand[3]) << " " << int(hand[4]) << std::dec << ": mode "
                                          << got.mode << ", oracle " << want;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(hands, 2598960);
    EXPECT_EQ(mismatches, 0);
    // Every mode occurs; bombs are four of one of 13 ranks with any of 48 fifth cards, less the 20 that are five
    // small (four aces with a two to a five, four twos with an ace).
    for (int mode = 0; mode < 14; ++mode) {
        // Indexing the map creates a zero entry for a mode that never came up, so the failure
        // names that mode.
        EXPECT_GT(counts[mode], 0) << "mode " << mode;
    }
    EXPECT_EQ(counts[11], 13 * 48 - 20);
}

// Lets the case tables below list raw cards. The modes come from classify() itself, so an error
// there shows up in these tests too.
Classified hand(Cards cards) { return classify(cards); }

TEST(BullHands, RankingFollowsMultiplierThenModeThenTheHighestCard) {
    const auto times = default_mode_times();
    // Indexed by mode. The specials do not rank by mode number: 11 (bomb) pays 7, 12 (five small)
    // pays 6 and 13 (five flowers) pays 5, which is why the multiplier is compared before the
    // mode.
    EXPECT_EQ(times, (std::array<std::uint8_t, 14>{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 7, 6, 5}));
    struct Case {
        const char* what;
        Cards a;
        Cards b;
        bool a_wins;
    };
    // Bulls 6 and 5 both pay 1, so there the mode decides. Bull 1 beats no bull although the loser
    // holds a king and the winner nothing above a ten: the highest card counts only between equal
    // modes.
    const Case cases[] = {
        {"bomb over five small", {0x07, 0x17, 0x27, 0x37, 0x01}, {0x01, 0x11, 0x21, 0x02, 0x03}, true},
        {"five small over five flowers", {0x01, 0x11, 0x21, 0x02, 0x03}, {0x0B, 0x1B, 0x2C, 0x3D, 0x3A}, true},
        {"five flowers over bull-bull", {0x0B, 0x1B, 0x2C, 0x3D, 0x3A}, {0x0D, 0x1D, 0x2D, 0x0A, 0x1A}, true},
        {"bull-bull over bull 9", {0x0D, 0x1D, 0x2D, 0x0A, 0x1A}, {0x0D, 0x1D, 0x2D, 0x04, 0x05}, true},
        {"bull 9 over bull 8", {0x02, 0x13, 0x25, 0x04, 0x05}, {0x0D, 0x1D, 0x2D, 0x03, 0x05}, true},
        {"bull 6 over bull 5 at one multiplier", {0x0D, 0x1D, 0x2D, 0x01, 0x05}, {0x0D, 0x1D, 0x2D, 0x01, 0x04}, true},
        {"bull 1 over no bull", {0x01, 0x02, 0x03, 0x05, 0x1A}, {0x03, 0x13, 0x05, 0x0D, 0x09}, true},
        {"same mode: the king of the higher suit",
         {0x3D, 0x1D, 0x2D, 0x01, 0x05},
         {0x0D, 0x1C, 0x2C, 0x11, 0x15},
         true},
        {"same mode: lower highest card loses", {0x0C, 0x1C, 0x2C, 0x11, 0x15}, {0x3D, 0x1D, 0x2D, 0x01, 0x05}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(beats(hand(c.a), hand(c.b), times), c.a_wins) << c.what;
        // Swapping the hands must flip the answer, so exactly one side wins each pair.
        EXPECT_EQ(beats(hand(c.b), hand(c.a), times), !c.a_wins) << c.what << " (reversed)";
    }
}

TEST(BullHands, SettlementPaysEachPlayerAgainstTheBankerByTheWinnersMultiplier) {
    const auto times = default_mode_times();
    const Classified bull_bull = hand({0x0D, 0x1D, 0x2D, 0x0A, 0x1A}); // x4
    const Classified bull_9 = hand({0x02, 0x13, 0x25, 0x04, 0x05});    // x3
    const Classified bull_2 = hand({0x0D, 0x1D, 0x2D, 0x01, 0x11});    // x1
    const Classified bomb = hand({0x07, 0x17, 0x27, 0x37, 0x01});      // x7
    struct Case {
        const char* what;
        std::array<bool, 4> in_round;
        int banker;
        std::array<std::int64_t, 4> bets;
        std::array<Classified, 4> hands;
        std::array<std::int64_t, 4> scores;
    };
    // In the mixed round the banker's bull 9 takes 500 x 3 from chair 2 and pays chair 0's
    // bull-bull 500 x 4, which leaves it at 1500 - 2000 = -500. In the last case chairs 0 and 2
    // carry bets of 999 and bombs, which must be ignored.
    const Case cases[] = {
        {"banker beats all by its multiplier",
         {true, true, true, true},
         0,
         {0, 100, 200, 400},
         {bull_bull, bull_9, bull_2, bull_2},
         {2800, -400, -800, -1600}},
        {"players win by their own multipliers",
         {true, true, true, true},
         2,
         {1000, 2000, 0, 4000},
         {bomb, bull_bull, bull_2, bull_9},
         {7000, 8000, -27000, 12000}},
        {"a mixed round",
         {true, false, true, true},
         3,
         {500, 0, 500, 0},
         {bull_bull, bull_9, bull_2, bull_9},
         {2000, 0, -1500, -500}},
        {"a chair out of the round neither pays nor gets",
         {false, true, false, true},
         1,
         {999, 0, 999, 100},
         {bomb, bull_2, bomb, bull_9},
         {0, -300, 0, 300}},
    };
    for (const Case& c : cases) {
        const auto scores = settle(c.in_round, c.banker, c.bets, c.hands, times);
        EXPECT_EQ(scores, c.scores) << c.what;
        std::int64_t sum = 0;
        for (std::int64_t s : scores) {
            sum += s;
        }
        EXPECT_EQ(sum, 0) << c.what;
    }
}

TEST(BullHands, LossesAreCappedAtTheLosersGoldAndWinnersShareWhatTheBankerCanPay) {
    // More than any loss in the table, so a chair with this much gold is never cut.
    constexpr std::optional<std::int64_t> rich = 1'000'000;
    struct Case {
        const char* what;
        int banker;
        std::array<std::int64_t, 4> scores;
        ChairGold gold;
        std::array<std::int64_t, 4> capped;
    };
    // Losers are cut first, then the banker pays from its own gold and what it won. With 500 of
    // its own and 800 from chair 2 it has 1300 for the 4000 owed: 3000 x 1300 / 4000 = 975 and
    // 1000 x 1300 / 4000 = 325. Shares round down: 9000 for 27000 gives 2333, 2666 and 4000, and
    // the unit left goes to chair 3, the first winner after banker 2.
    const Case cases[] = {
        {"gold covers every loss", 0, {2800, -400, -800, -1600}, {10000, 400, 800, 1600}, {2800, -400, -800, -1600}},
        {"a player loses at most its gold, and the banker wins only that",
         0,
         {2800, -400, -800, -1600},
         {10000, 1000, 500, 2000},
         {2500, -400, -500, -1600}},
        {"a banker short of gold pays all it holds, shared in proportion, the odd unit to the first after it",
         2,
         {7000, 8000, -27000, 12000},
         {rich, rich, 9000, rich},
         {2333, 2666, -9000, 4001}},
        {"what the banker wins from a capped loser pays its winners too",
         0,
         {-2000, 3000, -2000, 1000},
         {500, rich, 800, rich},
         {-500, 975, -800, 325}},
        {"units left by the cut go one each to the winners in turn from the banker",
         0,
         {-30, 10, 10, 10},
         {10, rich, rich, rich},
         {-10, 4, 3, 3}},
        {"a banker without gold pays nothing", 1, {600, -900, 300, 0}, {rich, 0, rich, std::nullopt}, {0, 0, 0, 0}},
        {"gold below zero counts as none", 1, {-600, 600, 0, 0}, {-50, rich, rich, rich}, {0, 0, 0, 0}},
        {"untold gold (a friend room's points) is uncapped",
         2,
         {7000, 8000, -27000, 12000},
         {},
         {7000, 8000, -27000, 12000}},
    };
    for (const Case& c : cases) {
        const std::array<std::int64_t, 4> capped = cap_at_gold(c.scores, c.banker, c.gold);
        EXPECT_EQ(capped, c.capped) << c.what;
        std::int64_t sum = 0;
        for (std::size_t chair = 0; chair < 4; ++chair) {
            sum += capped[chair];
            if (c.gold[chair]) {
                // Gold below zero has to count as zero here: with -50 the bound would otherwise
                // ask for a score of at least 50. Chairs without told gold have no bound.
                EXPECT_GE(capped[chair], -std::max<std::int64_t>(0, *c.gold[chair])) << c.what << " chair " << chair;
            }
        }
        EXPECT_EQ(sum, 0) << c.what;
    }
}

TEST(BullHands, BetOptionsAreEighthsOfTheBase) {
    EXPECT_EQ(bet_options(8000), (std::array<std::int64_t, 4>{1000, 2000, 4000, 8000}));
    // An eighth of 100 is 12, cut to 10 and then doubled three times, so the top option is 80 and
    // not the base. An eighth of 79 is 9, which is cut to nothing.
    EXPECT_EQ(bet_options(100), (std::array<std::int64_t, 4>{10, 20, 40, 80}));
    EXPECT_EQ(bet_options(79), (std::array<std::int64_t, 4>{0, 0, 0, 0}));
}

} // namespace
