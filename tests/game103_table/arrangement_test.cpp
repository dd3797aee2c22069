#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Game103/arrangement.h"

namespace Game103 {
namespace {

using Cards = std::array<std::uint8_t, 5>;

struct Case {
    const char* name;
    Cards hand;
    std::optional<Arrangement> bull;    // the bull button
    Arrangement hint;                   // the hint button
    std::optional<Arrangement> no_bull; // the no-bull button; nothing: "arrange again"
    std::optional<int> special;         // shown at the end of the deal
};

bool same(const std::optional<Arrangement>& a, const std::optional<Arrangement>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->cards == b->cards && a->mode == b->mode);
}

TEST(ArrangementTest, TheButtonsSendTheFirstPairFoundOrTheHeldOrder) {
    const Case cases[] = {
        // 7 3 K Q J: the pair (0, 1) comes first, so the order stays, bull-bull.
        {"7 3 K Q J",
         {0x07, 0x13, 0x2D, 0x3C, 0x0B},
         Arrangement{{0x07, 0x13, 0x2D, 0x3C, 0x0B}, 10},
         {{0x07, 0x13, 0x2D, 0x3C, 0x0B}, 10},
         std::nullopt,
         std::nullopt},
        // K Q J 7 4: the pair is (3, 4), moved to the front: bull 1.
        {"K Q J 7 4",
         {0x0D, 0x1C, 0x2B, 0x07, 0x14},
         Arrangement{{0x07, 0x14, 0x0D, 0x1C, 0x2B}, 1},
         {{0x07, 0x14, 0x0D, 0x1C, 0x2B}, 1},
         std::nullopt,
         std::nullopt},
        // Four fives and a king: a bomb keeps its order and mode.
        {"bomb of fives",
         {0x05, 0x15, 0x25, 0x35, 0x0D},
         Arrangement{{0x05, 0x15, 0x25, 0x35, 0x0D}, 11},
         {{0x05, 0x15, 0x25, 0x35, 0x0D}, 11},
         std::nullopt,
         11},
        // Four sevens and a king hold no pair: the bull button keeps the bomb, the hint sends mode 0.
        {"bomb of sevens",
         {0x07, 0x17, 0x27, 0x37, 0x0D},
         Arrangement{{0x07, 0x17, 0x27, 0x37, 0x0D}, 11},
         {{0x07, 0x17, 0x27, 0x37, 0x0D}, 0},
         Arrangement{{0x07, 0x17, 0x27, 0x37, 0x0D}, 0},
         11},
        // No bull at all: K Q A A 3 (no two cards leave a multiple of ten).
        {"no bull",
         {0x0D, 0x1C, 0x01, 0x11, 0x03},
         std::nullopt,
         {{0x0D, 0x1C, 0x01, 0x11, 0x03}, 0},
         Arrangement{{0x0D, 0x1C, 0x01, 0x11, 0x03}, 0},
         std::nullopt},
        // Five small (points 1+1+2+2+3 = 9) hold no pair: the bull button keeps mode 12, the others send 0.
        {"five small",
         {0x01, 0x11, 0x02, 0x12, 0x03},
         Arrangement{{0x01, 0x11, 0x02, 0x12, 0x03}, 12},
         {{0x01, 0x11, 0x02, 0x12, 0x03}, 0},
         Arrangement{{0x01, 0x11, 0x02, 0x12, 0x03}, 0},
         12},
        // Five flowers: all court cards.
        {"five flowers",
         {0x0B, 0x1B, 0x2C, 0x3C, 0x0D},
         Arrangement{{0x0B, 0x1B, 0x2C, 0x3C, 0x0D}, 13},
         {{0x0B, 0x1B, 0x2C, 0x3C, 0x0D}, 13},
         std::nullopt,
         13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(same(bull_arrangement(c.hand), c.bull));
        EXPECT_TRUE(same(hint_arrangement(c.hand), c.hint));
        EXPECT_TRUE(same(no_bull_arrangement(c.hand), c.no_bull));
        EXPECT_EQ(special_mode(c.hand), c.special);
    }
}

TEST(ArrangementTest, AHandOfFewerThanFiveCardsHasNoBull) {
    const std::vector<std::uint8_t> four = {0x07, 0x13, 0x2D, 0x3C};
    EXPECT_FALSE(bull_arrangement(four));
    EXPECT_EQ(hint_arrangement(four).mode, 0);
    EXPECT_FALSE(special_mode(four));
}

} // namespace
} // namespace Game103
