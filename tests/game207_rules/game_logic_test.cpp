/*
 * Checks the tile list methods of Gamelogic against hands written as text, which Tiles turns into
 * bytes with the suit in the high nibble and the value in the low one. The one piece of state the
 * tests change in the logic object is the wild tile. gtest builds a new fixture for each test, so
 * a SetCaiShen call cannot reach the next test, but within a test it holds until the next call,
 * and checks without a wild tile come first. Shuffles, deletions and sorts work in place through a
 * pointer and a length, so the vectors never change size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Game207/rules/game_logic.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Tiles;
using Bytes = std::vector<std::uint8_t>;

// Narrows the size to 16 bits, so a list of more than 65535 tiles would wrap.
std::uint16_t Len(const Bytes& tiles) { return static_cast<std::uint16_t>(tiles.size()); }

class GamelogicTest : public ::testing::Test {
protected:
    Gamelogic logic;
};

TEST_F(GamelogicTest, WithoutWildTileEveryByteIsItsOwnLogicValue) {
    EXPECT_EQ(logic.GetCaiShen(), 0xFF);
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int tile = 0; tile < 256; ++tile) {
        EXPECT_EQ(logic.GetLogicValue(static_cast<std::uint8_t>(tile)), tile);
    }
}

// With wild tile 0x15 the logic values of 0x15 and 0x47 are 0 and 0x15: the wild tile gives up its
// own value and the white dragon fills the gap. Other codes keep theirs.
TEST_F(GamelogicTest, WildTileIsZeroAndWhiteDragonTakesItsValue) {
    logic.SetCaiShen(0x15);
    EXPECT_EQ(logic.GetLogicValue(0x15), 0);
    EXPECT_EQ(logic.GetLogicValue(0x47), 0x15);
    EXPECT_EQ(logic.GetLogicValue(0x16), 0x16);
    EXPECT_EQ(logic.GetLogicValue(0x45), 0x45);

    logic.SetCaiShen(0x58); // a flower may be the wild tile
    EXPECT_EQ(logic.GetLogicValue(0x58), 0);
    EXPECT_EQ(logic.GetLogicValue(0x47), 0x58);

    logic.SetCaiShen(0x47); // the white dragon itself: every copy is wild
    EXPECT_EQ(logic.GetLogicValue(0x47), 0);
}

TEST_F(GamelogicTest, InvalidWildTilesAreIgnored) {
    // These codes sit just outside the valid ranges: value 0 or above 9 in a number suit, above 7
    // for honors, 0 or above 8 for flowers. 0x47 is checked too, because a wrongly accepted wild
    // tile would change the white dragon's value.
    for (const std::uint8_t wild : {0x10, 0x1A, 0x48, 0x50, 0x59, 0x00, 0xFF}) {
        logic.SetCaiShen(wild);
        // The cast to int makes a failure print the code as a hex number; a std::uint8_t would be
        // streamed as a character.
        EXPECT_FALSE(logic.IsCaiShenValid()) << std::hex << int{wild};
        EXPECT_EQ(logic.GetLogicValue(wild), wild);
        EXPECT_EQ(logic.GetLogicValue(0x47), 0x47);
    }
}

TEST_F(GamelogicTest, ShuffleReplaysForTheSameSeedAndKeepsTheTiles) {
    Bytes first(g_pAllMahs, g_pAllMahs + ALL_MAH_COUNT);
    Bytes second = first;
    std::mt19937 a(20240601);
    std::mt19937 b(20240601);
    logic.RandMah(first.data(), Len(first), a);
    logic.RandMah(second.data(), Len(second), b);
    EXPECT_EQ(first, second);
    // Two equal results would also come from a shuffle that does nothing, so the order must differ
    // from the source table while the tiles stay the same. The seeds are fixed, so the outcome is
    // the same on each run.
    EXPECT_FALSE(std::equal(first.begin(), first.end(), g_pAllMahs));
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), g_pAllMahs));

    Bytes third(g_pAllMahs, g_pAllMahs + ALL_MAH_COUNT);
    std::mt19937 c(7);
    logic.RandMah(third.data(), Len(third), c);
    EXPECT_NE(first, third);
}

// Pins the exact algorithm, not just its randomness: another loop count, draw order or reduction
// would give other deals for the same seed. The reference engine starts from the same seed and
// repeats the swaps by hand.
TEST_F(GamelogicTest, ShuffleIsAThousandSwapsOfPositionsDrawnModuloN) {
    Bytes tiles = Tiles("123456789m 123p");
    Bytes expected = tiles;
    std::mt19937 random(99);
    std::mt19937 reference(99);
    logic.RandMah(tiles.data(), Len(tiles), random);
    for (int i = 0; i < 1000; ++i) {
        // The two draws stand in separate statements because their order decides which position is
        // x and which is y. Nothing is skipped when both are equal.
        const auto x = reference() % expected.size();
        const auto y = reference() % expected.size();
        std::swap(expected[x], expected[y]);
    }
    EXPECT_EQ(tiles, expected);
    // Both engines must now be at the same point of their sequence; one extra or missing draw
    // would make the next numbers differ.
    EXPECT_EQ(random(), reference()); // two draws per swap, no more
}

// With n = 0 a draw modulo n would divide by zero, so the shuffle has to return before it touches
// the engine or the null pointer.
TEST_F(GamelogicTest, ShuffleOfAnEmptyListDrawsNothing) {
    std::mt19937 random(5);
    std::mt19937 reference(5);
    logic.RandMah(nullptr, 0, random);
    EXPECT_EQ(random(), reference());
}

TEST_F(GamelogicTest, DeleteOneShiftsTheRestAndLeavesTheLastEntry) {
    Bytes tiles = {0x11, 0x12, 0x13, 0x12, 0x14};
    EXPECT_TRUE(logic.DeleteMah(tiles.data(), Len(tiles), 0x12));
    // Only the first 0x12, at index 1, goes. The later entries move down one place and the old
    // last entry 0x14 remains as a duplicate, so a caller has to lower its own length by one after
    // a true result.
    EXPECT_EQ(tiles, (Bytes{0x11, 0x13, 0x12, 0x14, 0x14}));

    const Bytes before = tiles;
    EXPECT_FALSE(logic.DeleteMah(tiles.data(), Len(tiles), 0x19));
    EXPECT_EQ(tiles, before);
}

TEST_F(GamelogicTest, DeleteManyWorksOnTheShrinkingList) {
    Bytes tiles = {0x12, 0x11, 0x12, 0x13};
    const Bytes remove = {0x12, 0x12};
    EXPECT_TRUE(logic.DeleteMah(tiles.data(), Len(tiles), remove.data(), Len(remove)));
    // The list shrinks from 12 11 12 13 to 11 12 13 and then to 11 13. Only these two entries are
    // still part of it, so the two behind them are not checked.
    EXPECT_EQ(tiles[0], 0x11);
    EXPECT_EQ(tiles[1], 0x13);

    // After the first removal the old last entry still holds 0x12, but it lies beyond the shrunk length.
    Bytes shrink = {0x11, 0x12};
    const Bytes twice = {0x12, 0x12};
    EXPECT_FALSE(logic.DeleteMah(shrink.data(), Len(shrink), twice.data(), Len(twice)));

    Bytes small = {0x11};
    const Bytes more = {0x11, 0x12};
    EXPECT_FALSE(logic.DeleteMah(small.data(), Len(small), more.data(), Len(more)));
    EXPECT_EQ(small[0], 0x11); // refused before touching the list
}

TEST_F(GamelogicTest, CountsBySuitCodeAndValue) {
    const Bytes tiles = Tiles("1123p 55m EEE 1f");
    // The text gives 11 11 12 13 for 1123p, so the suit has four tiles but three distinct codes.
    // GetMahCountByType counts the tiles and GetMahCount2ByType the codes.
    EXPECT_EQ(logic.GetMahCount(tiles.data(), Len(tiles), 0x11), 2);
    EXPECT_EQ(logic.GetMahCount(tiles.data(), Len(tiles), 0x19), 0);
    EXPECT_EQ(logic.GetMahCountByType(tiles.data(), Len(tiles), MAH_SUIT_TONG), 4);
    EXPECT_EQ(logic.GetMahCountByType(tiles.data(), Len(tiles), MAH_SUIT_ZI), 3);
    EXPECT_EQ(logic.GetMahCount2ByType(tiles.data(), Len(tiles), MAH_SUIT_TONG), 3);
    EXPECT_EQ(logic.GetMahCount2ByType(tiles.data(), Len(tiles), MAH_SUIT_ZI), 1);
    EXPECT_EQ(logic.GetMahTypeCount(tiles.data(), Len(tiles)), 2); // honors and flowers not counted
    EXPECT_EQ(logic.GetMahCountByValue(tiles.data(), Len(tiles), 0x25), 2);

    logic.SetCaiShen(0x25);
    const Bytes withWhite = Tiles("55m BB 3p");
    // The search compares logic values, not codes. With 0x25 wild, both 5m have value 0 and both
    // white dragons have value 0x25, so each query finds two tiles, but not the same two.
    EXPECT_EQ(logic.GetMahCountByValue(withWhite.data(), Len(withWhite), 0x25), 2); // the white dragons
    EXPECT_EQ(logic.GetMahCountByValue(withWhite.data(), Len(withWhite), 0), 2);    // the wild tiles
}

TEST_F(GamelogicTest, CountTablesClearFirstAndSkipBytesBeyondTheTable) {
    std::uint8_t counts[MAH_INDEX_COUNT];
    // The table starts full of nines, so an entry that is not cleared would show up in the single
    // checks or in the total.
    std::fill(std::begin(counts), std::end(counts), std::uint8_t{9});
    const Bytes tiles = Tiles("11p 8f #59 #5a #ff B");
    logic.SwitchToIndex(tiles.data(), Len(tiles), counts);
    EXPECT_EQ(counts[0x11], 2);
    EXPECT_EQ(counts[0x58], 1);
    EXPECT_EQ(counts[0x59], 1);
    EXPECT_EQ(counts[0x47], 1);
    int total = 0;
    for (const auto count : counts) {
        total += count;
    }
    EXPECT_EQ(total, 5); // 0x5A and 0xFF fall outside

    logic.SetCaiShen(0x11);
    // SwitchToIndex2 files tiles under their logic value. The table is reused without a reset,
    // which also shows that this method clears it first.
    logic.SwitchToIndex2(tiles.data(), Len(tiles), counts);
    EXPECT_EQ(counts[0], 2);    // wild tiles
    EXPECT_EQ(counts[0x11], 1); // the white dragon
    EXPECT_EQ(counts[0x47], 0);
}

TEST_F(GamelogicTest, SortByLogicValue) {
    Bytes tiles = Tiles("9m B 1p E 5s 1p");
    logic.SortMah(tiles.data(), Len(tiles));
    EXPECT_EQ(tiles, Tiles("11p 9m 5s E B"));

    logic.SetCaiShen(0x15);
    tiles = Tiles("6p B 9m 5p 4p");
    logic.SortMah(tiles.data(), Len(tiles));
    // The sort keys are 5p = 0, 4p = 0x14, B = 0x15, 6p = 0x16 and 9m = 0x29.
    EXPECT_EQ(tiles, Tiles("5p 4p B 6p 9m")); // the wild first, the white dragon in the wild tile's place
}

TEST_F(GamelogicTest, SortTwoKeysTheWildTileByItsCodeAndIsStable) {
    logic.SetCaiShen(0x15);
    Bytes tiles = Tiles("6p B 9m 5p 4p");
    logic.SortMah2(tiles.data(), Len(tiles));
    EXPECT_EQ(tiles, Tiles("4p B 5p 6p 9m")); // white dragon and wild share a key and keep their order

    // The reverse input order of the two equal keys. A sort that broke ties by tile code would
    // pass one of the two checks but not both.
    tiles = Tiles("5p B");
    logic.SortMah2(tiles.data(), Len(tiles));
    EXPECT_EQ(tiles, Tiles("5p B"));
}

TEST_F(GamelogicTest, SortThreePutsTheGivenSuitLast) {
    Bytes tiles = Tiles("3s 1p 2m 1s 5p E");
    logic.SortMah3(tiles.data(), Len(tiles), MAH_SUIT_TONG);
    // Suit 1 has the lowest codes and would normally come first, so its place at the end can only
    // come from the argument. Both parts are in ascending order.
    EXPECT_EQ(tiles, Tiles("2m 1s 3s E 1p 5p"));
}

TEST_F(GamelogicTest, HonorSetsAndRepeats) {
    struct Case {
        const char* hand;
        bool feng;
        int qiXing;
        int gangs;
        int doubles;
    };
    // HasQiXing gives 4 for the four winds, 3 for the three dragons and 7 for both. Repeats don't
    // replace a missing honor, so EEEE SSSS gives 0. GetDoubleCount counts codes: 1111p 22m gives
    // 2, since four of a kind count once there and once more in GetGangNum.
    const Case cases[] = {
        {"123p 456m", false, 0, 0, 0},
        {"ESWN 11p", true, 4, 0, 1},
        {"RGB 1111p 22m", true, 3, 1, 2},
        {"ESWN RGB", true, 7, 0, 0},
        {"B", true, 0, 0, 0},
        {"EEEE SSSS", true, 0, 2, 2},
    };
    for (const Case& c : cases) {
        const Bytes tiles = Tiles(c.hand);
        EXPECT_EQ(logic.HasFengMah(tiles.data(), Len(tiles)), c.feng) << c.hand;
        EXPECT_EQ(logic.HasQiXing(tiles.data(), Len(tiles)), c.qiXing) << c.hand;
        EXPECT_EQ(logic.GetGangNum(tiles.data(), Len(tiles)), c.gangs) << c.hand;
        EXPECT_EQ(logic.GetDoubleCount(tiles.data(), Len(tiles)), c.doubles) << c.hand;
    }
}

} // namespace
} // namespace Game207
