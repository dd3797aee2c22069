/*
 * Checks how a hand is split into triplets, sequences and one pair, with and without a wild tile.
 * The plain calls return the first split they find, while the enumeration writes its splits into a
 * shared store that the helpers then search or compare. Expected groups are given in order,
 * because the order of the branches is part of what is checked. Where a hand has many splits, the
 * tests look for a given one or compare tiles as a sorted list instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Game207/rules/game_fan_type.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Group;
using test::Groups;
using test::SortedGroupTiles;
using test::Tiles;
using Bytes = std::vector<std::uint8_t>;

// A pair fills only two of the three tile bytes, so the third is left out of the comparison; for a
// pair it may hold anything.
bool SameGroup(const FanMah& a, const FanMah& b) {
    const unsigned used = a.cbKind == FAN_MAH_PAIR ? 2 : 3;
    return a.cbKind == b.cbKind && std::equal(a.cbMahs, a.cbMahs + used, b.cbMahs);
}

::testing::AssertionResult GroupsAre(const FanMah* groups, unsigned count, const std::vector<FanMah>& expected) {
    if (count != expected.size()) {
        return ::testing::AssertionFailure() << count << " groups, expected " << expected.size();
    }
    for (unsigned g = 0; g < count; ++g) {
        if (!SameGroup(groups[g], expected[g])) {
            char text[64];
            std::snprintf(text,
                          sizeof(text),
                          "group %u is kind %d %02x %02x %02x",
                          g,
                          groups[g].cbKind,
                          groups[g].cbMahs[0],
                          groups[g].cbMahs[1],
                          groups[g].cbMahs[2]);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// GoogleTest builds a new fixture for each test, so a wild tile set on logic does not carry over.
// The tests set it after fan is built from logic and expect fan to follow, which makes logic the
// one place to change it.
class Decomposition : public ::testing::Test {
protected:
    // Runs the enumeration into store and returns the number of splits. The groups belong to the
    // latest call, so a count from an earlier call must not be used with them.
    std::uint32_t PiHu(const Bytes& hand) {
        // Starts above zero so that a refused hand has to write 0: if the call returned false and
        // left the 7 alone, the check below would fail.
        std::uint32_t found = 7;
        const bool any =
            fan.IsPiHu(hand.data(), static_cast<unsigned>(hand.size()), store->stGroups, store->dwGroupCounts, found);
        EXPECT_EQ(any, found > 0);
        return found;
    }

    // Searches the stored splits for one with these groups in this order, wherever it stands in
    // the store. Use it when other splits may be present too.
    bool Holds(std::uint32_t found, const std::vector<FanMah>& expected) const {
        for (std::uint32_t k = 0; k < found; ++k) {
            if (GroupsAre(store->stGroups[k], store->dwGroupCounts[k], expected)) {
                return true;
            }
        }
        return false;
    }

    Gamelogic logic;
    CGameFanType fan{logic};
    std::unique_ptr<FanMahStore> store = std::make_unique<FanMahStore>();
};

TEST_F(Decomposition, PlainSplitFindsTripletsSequencesAndOnePair) {
    const Bytes hand = Tiles("111234p 222m 333s RR");
    FanMah groups[MAX_FAN_MAH_GROUPS];
    unsigned count = 0;
    ASSERT_TRUE(fan.GetFanMah(hand.data(), static_cast<unsigned>(hand.size()), groups, count));
    EXPECT_TRUE(GroupsAre(groups, count, Groups("111p 234p 222m 333s RR")));
}

// A choice that strands later tiles is given up for the next one. In 11123m the triplet 111 would
// leave 23 with nothing to join, so the pair 11 and the sequence 123 are expected. In 111222333m
// 55p the triplets work, so 123 123 123 is not returned. Groups come out from the lowest code up,
// which puts 55p ahead of the 0x2_ tiles.
TEST_F(Decomposition, PlainSplitPrefersTripletsThenThePairThenSequences) {
    struct Case {
        const char* hand;
        const char* groups; // empty: no split
    };
    const Case cases[] = {
        {"111222333m 55p", "55p 111m 222m 333m"},
        {"11123m", "11m 123m"},
        {"22234m", "22m 234m"},
        {"11p", "11p"},
        {"123m 456m 789m 11p 22s", ""}, // two pairs
        {"123m 456m 789m 11p 2s 3s", ""},
        {"EEE SSS WWW NN RRR", "EEE SSS WWW NN RRR"},
        {"ESW 11p", ""},    // honors make no sequence
        {"123f 11p", ""},   // neither do flowers
        {"89m 1s 11p", ""}, // no sequence across suits
    };
    for (const Case& c : cases) {
        const Bytes hand = Tiles(c.hand);
        FanMah groups[MAX_FAN_MAH_GROUPS];
        unsigned count = 0;
        const bool found = fan.GetFanMah(hand.data(), static_cast<unsigned>(hand.size()), groups, count);
        EXPECT_EQ(found, *c.groups != '\0') << c.hand;
        // The groups are read only after a successful split, since a refused one has no groups to
        // compare.
        if (found && *c.groups != '\0') {
            EXPECT_TRUE(GroupsAre(groups, count, Groups(c.groups))) << c.hand;
        }
    }
}

// The flag says whether the pair is already used up. The same counts go through several calls, so
// the expected answers also depend on a call leaving the counts as it found them.
TEST_F(Decomposition, Test3N2NeedsExactlyOnePair) {
    std::uint8_t counts[MAH_INDEX_COUNT] = {};
    for (const std::uint8_t tile : Tiles("123m 456m")) {
        ++counts[tile];
    }
    EXPECT_TRUE(fan.Test3N2(counts, true)); // the pair is already spent
    EXPECT_FALSE(fan.Test3N2(counts, false));
    ++counts[0x35];
    ++counts[0x35];
    EXPECT_TRUE(fan.Test3N2(counts, false));
    EXPECT_FALSE(fan.Test3N2(counts, true)); // a second pair is not allowed
}

TEST_F(Decomposition, PlainSplitRefusesWhatNoHandHolds) {
    std::uint8_t counts[MAH_INDEX_COUNT] = {};
    counts[0x11] = 5;
    counts[0x22] = 2;
    EXPECT_FALSE(fan.Test3N2(counts, false));

    FanMah groups[MAX_FAN_MAH_GROUPS];
    // A nonzero start shows that a refusal sets the count to 0 and does not merely leave it
    // untouched.
    unsigned count = 9;
    const Bytes seventeen = Tiles("111222333444555m 66p");
    EXPECT_FALSE(fan.GetFanMah(seventeen.data(), 17, groups, count));
    EXPECT_EQ(count, 0u);
    // Three equal bad codes beside 11p have the shape of a pair and a triplet, and the last case
    // has the shape of a pair, so it is the codes themselves that must cause the refusal.
    for (const char* bad : {"11p #ff #ff #ff", "11p #48 #48 #48", "11p #1a #1a #1a", "#00 #00"}) {
        const Bytes hand = Tiles(bad);
        EXPECT_FALSE(fan.GetFanMah(hand.data(), static_cast<unsigned>(hand.size()), groups, count)) << bad;
    }

    // Six groups do not fit the caller's five.
    std::uint8_t big[MAH_INDEX_COUNT] = {};
    for (const std::uint8_t tile : Tiles("111m 222m 333m 444m 555m 66p")) {
        ++big[tile];
    }
    // The yes or no test writes no groups and accepts five triplets and a pair; the variant that
    // fills the caller's array has to refuse the same counts.
    EXPECT_TRUE(fan.Test3N2(big, false));
    EXPECT_FALSE(fan.Test3N2Fan(big, false, groups, count));
}

// The triplet branch is taken before the sequence branch, so the split into 111 222 333 is stored
// first and the one into 123 123 123 second.
TEST_F(Decomposition, EnumerationVisitsEveryBranchInOrder) {
    const std::uint32_t found = PiHu(Tiles("111222333m 55p"));
    ASSERT_EQ(found, 2u);
    EXPECT_TRUE(GroupsAre(store->stGroups[0], store->dwGroupCounts[0], Groups("55p 111m 222m 333m")));
    EXPECT_TRUE(GroupsAre(store->stGroups[1], store->dwGroupCounts[1], Groups("55p 123m 123m 123m")));
}

// The hand 11111m 234m has the right shape, 111 11 234, and eight tiles, so only its five copies
// of one tile rule it out. Both the enumeration and the partial count answer 0 for these hands.
TEST_F(Decomposition, EnumerationRefusesBadHands) {
    for (const char* hand : {"",
                             "123m",
                             "123m 4",
                             "11111m 234m",
                             "111222333444m 555p 66s",
                             "11p #ff #ff #ff",
                             "11p #50 #50 #50",
                             "123m #5a #5a"}) {
        Bytes tiles;
        // This text serves only as a label; the hand tested is the four tiles 123m 4p.
        if (std::string_view(hand) == "123m 4") {
            tiles = Tiles("123m 4p");
        } else {
            tiles = Tiles(hand);
        }
        EXPECT_EQ(PiHu(tiles), 0u) << hand;
        EXPECT_EQ(fan.GetMaxFanCount(tiles.data(), static_cast<unsigned>(tiles.size())), 0u) << hand;
    }
}

TEST_F(Decomposition, EveryStoredDecompositionUsesExactlyTheHandsTiles) {
    logic.SetCaiShen(0x15);
    for (const char* text : {"123m 456m 789m 11s 555p",
                             "123m 456m 789m 123s 55p",
                             "46p B 123m 456m 789m 11s",
                             "12m 5p 456m 789m 11s",
                             "RR 5p 123m 456m 789m 11s",
                             "555p 1m 9s",
                             "55p"}) {
        Bytes hand = Tiles(text);
        const std::uint32_t found = PiHu(hand);
        EXPECT_GT(found, 0u) << text;
        // Sorted only after the enumeration has seen the hand in its written order. Wild tiles and
        // white dragons are stored with their own codes, so the sorted groups must equal the
        // sorted hand byte for byte.
        std::sort(hand.begin(), hand.end());
        for (std::uint32_t k = 0; k < found; ++k) {
            EXPECT_EQ(SortedGroupTiles(store->stGroups[k], store->dwGroupCounts[k]), hand) << text << " #" << k;
        }
    }
}

TEST_F(Decomposition, WildTileFillsPairsSequencesAndLeftoverGroups) {
    logic.SetCaiShen(0x15);
    // A lone tile paired with the wild tile.
    std::uint32_t found = PiHu(Tiles("123m 456m 789m 1s 5p"));
    // The lone 1s takes the wild tile as its partner. The real tile is written first, and the pair
    // stands where 1s sorts, not where 0x15 would.
    ASSERT_EQ(found, 1u);
    EXPECT_TRUE(GroupsAre(store->stGroups[0],
                          store->dwGroupCounts[0],
                          {Group(FAN_MAH_SEQUENCE, 0x21, 0x22, 0x23),
                           Group(FAN_MAH_SEQUENCE, 0x24, 0x25, 0x26),
                           Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29),
                           Group(FAN_MAH_PAIR, 0x31, 0x15)}));

    // The wild tile in the middle of a sequence is written with its own code.
    found = PiHu(Tiles("4p 6p 5p 123m 456m 789m 11s"));
    EXPECT_TRUE(Holds(found,
                      {Group(FAN_MAH_SEQUENCE, 0x14, 0x15, 0x16),
                       Group(FAN_MAH_SEQUENCE, 0x21, 0x22, 0x23),
                       Group(FAN_MAH_SEQUENCE, 0x24, 0x25, 0x26),
                       Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29),
                       Group(FAN_MAH_PAIR, 0x31, 0x31)}));

    // Wild tiles left when every real tile is placed: two make the pair, three a triplet.
    found = PiHu(Tiles("123m 456m 789m 123s 55p"));
    EXPECT_TRUE(Holds(found, Groups("123m 456m 789m 123s 55p")));
    found = PiHu(Tiles("123m 456m 789m 11s 555p"));
    EXPECT_TRUE(Holds(found, Groups("123m 456m 789m 11s 555p")));

    // Lower places of a sequence filled by the wild tile.
    found = PiHu(Tiles("55p 3m 456m 789m 11s"));
    EXPECT_TRUE(Holds(found,
                      {Group(FAN_MAH_SEQUENCE, 0x15, 0x15, 0x23),
                       Group(FAN_MAH_SEQUENCE, 0x24, 0x25, 0x26),
                       Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29),
                       Group(FAN_MAH_PAIR, 0x31, 0x31)}));
    // The same hand split another way: one wild tile stands for 2m before 3m 4m, the other for 4m
    // before 5m 6m.
    EXPECT_TRUE(Holds(found,
                      {Group(FAN_MAH_SEQUENCE, 0x15, 0x23, 0x24),
                       Group(FAN_MAH_SEQUENCE, 0x15, 0x25, 0x26),
                       Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29),
                       Group(FAN_MAH_PAIR, 0x31, 0x31)}));
}

TEST_F(Decomposition, WhiteDragonTakesTheWildTilesValueAndIsWrittenBack) {
    logic.SetCaiShen(0x15);
    // No wild tile is held here. The dragon counts as 0x15 and closes 4p 6p, but its group shows
    // 0x47, the tile really in the hand.
    const std::uint32_t found = PiHu(Tiles("46p B 123m 456m 789m 11s"));
    ASSERT_EQ(found, 1u);
    EXPECT_TRUE(GroupsAre(store->stGroups[0],
                          store->dwGroupCounts[0],
                          {Group(FAN_MAH_SEQUENCE, 0x14, 0x47, 0x16),
                           Group(FAN_MAH_SEQUENCE, 0x21, 0x22, 0x23),
                           Group(FAN_MAH_SEQUENCE, 0x24, 0x25, 0x26),
                           Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29),
                           Group(FAN_MAH_PAIR, 0x31, 0x31)}));

    // Without a wild tile the white dragon is an honor and makes no sequence.
    logic.SetCaiShen(0xFF);
    EXPECT_EQ(PiHu(Tiles("46p B 123m 456m 789m 11s")), 0u);
}

TEST_F(Decomposition, LogicValueCountsAboveFourAreRefused) {
    logic.SetCaiShen(0x15);
    // One split is BBB, the fourth dragon paired with 5p, 123m and 456m. The held wild tile is not
    // added to the four dragons, or the value would count five.
    EXPECT_GT(PiHu(Tiles("BBBB 5p 123m 456m")), 0u);  // four white dragons stand for four 0x15
    EXPECT_EQ(PiHu(Tiles("BBBBB 123m 456m 1s")), 0u); // a fifth is refused
}

// The result is the number of groups formed before a tile fits nowhere, and the pair counts as
// one. In 11p 234m 567m ESW the pair and two sequences give 3, then the lone honors end the split.
TEST_F(Decomposition, MaxFanCountIsTheDeepestPartialSplit) {
    struct Case {
        const char* hand;
        std::uint32_t groups;
    };
    const Case cases[] = {
        {"11p 234m 567m ESW", 3},
        {"123m 456m 789m 11s 9s ES", 4},
        {"5p 123m 456m 789m 11s", 0}, // the lowest tile is stranded at once
        {"123m 456m 789m 234s 55p", 5},
        {"1p 5m", 0},
        {"123m", 0}, // not 2 mod 3
    };
    for (const Case& c : cases) {
        const Bytes hand = Tiles(c.hand);
        EXPECT_EQ(fan.GetMaxFanCount(hand.data(), static_cast<unsigned>(hand.size())), c.groups) << c.hand;
    }
}

TEST_F(Decomposition, HeavyWildHandsStayWithinTheStore) {
    logic.SetCaiShen(0x15);
    // Seven wild tiles give thousands of ways; every one kept must still be a split of the hand.
    Bytes hand = Tiles("5555555p 6666777m");
    const std::uint32_t found = PiHu(hand);
    EXPECT_GT(found, 1000u);
    EXPECT_LE(found, MAX_FAN_MAH_COMBOS);
    std::sort(hand.begin(), hand.end());
    for (std::uint32_t k = 0; k < found; ++k) {
        // Checked before the groups are read, because a larger count would lead past the group
        // array. ASSERT also ends the test at the first bad split instead of reporting thousands.
        ASSERT_LE(store->dwGroupCounts[k], MAX_FAN_MAH_GROUPS);
        ASSERT_EQ(SortedGroupTiles(store->stGroups[k], store->dwGroupCounts[k]), hand) << k;
    }
}

} // namespace
} // namespace Game207
