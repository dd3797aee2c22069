// The ready-hand hints over the own tiles: drawn from the server's record while the own player is to discard and
// has not won, over the last copy of each candidate, stopping at the first candidate the hand does not hold.
#include <gtest/gtest.h>

#include <vector>

#include "Game207/rules/game_data.h"
#include "Game207/tiles/jiao_node.h"
#include "engine/ui/text.h"
#include "tiles_fixture.h"

namespace {

using namespace Game207;
using game207_tiles_test::TilesTest;

// The expected slots below follow from this order: 0x15 lies in slots 3 and 4, 0x41 in 11 and 12,
// and 0x47 in 13. Moving a tile changes them.
const std::vector<std::uint8_t> kHand = {
    0x11, 0x12, 0x13, 0x15, 0x15, 0x22, 0x23, 0x24, 0x31, 0x32, 0x33, 0x41, 0x41, 0x47}; // 14: slots 0-13

class JiaoHintTest : public TilesTest {
protected:
    void SetUp() override {
        TilesTest::SetUp();
        // Hints need the own turn, so it is on for each test and a test that wants none switches
        // it off.
        g_GameData.cbCanPlay = 1;
    }
    // Each entry is tile, tiles left, highest fan and average fan, and must have all four. The
    // record is emptied first, so nothing of a longer one remains. The hints change only once the
    // hand is set or updated afterwards.
    void record(const std::vector<std::vector<int>>& entries) {
        tagJiaoInfo& info = g_GameData.stJiaoInfo;
        info = {};
        info.cbCount = static_cast<std::uint8_t>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            info.cbMahs[i] = static_cast<std::uint8_t>(entries[i][0]);
            info.cbLeftCount[i] = static_cast<std::uint8_t>(entries[i][1]);
            info.cbMaxFan[i] = static_cast<std::uint8_t>(entries[i][2]);
            info.cbAvgFan[i] = static_cast<std::uint8_t>(entries[i][3]);
        }
    }
    std::vector<int> hinted() const {
        std::vector<int> shown;
        for (int i = 0; i < kHandSlots; ++i)
            if (mah->hint(i)->visible()) shown.push_back(i);
        return shown;
    }
    // A missing node or one that is not a text gives "(none)", which fails the comparison readably
    // instead of following a null pointer.
    static std::string text(JiaoNode* node, const char* name) {
        auto* t = dynamic_cast<engine::Text*>(node->find(name));
        return t ? t->text() : std::string("(none)");
    }
};

TEST_F(JiaoHintTest, SetJiaoInfoFillsTheThreeTextsInOrder) {
    JiaoNode* hint = mah->hint(0);
    hint->SetJiaoInfo(3, 8, 4);
    EXPECT_EQ(text(hint, "TextCount"), "胡3张");
    EXPECT_EQ(text(hint, "TextMaxFan"), "最大8番");
    EXPECT_EQ(text(hint, "TextAvgFan"), "平均4番");
}

TEST_F(JiaoHintTest, AHintStandsOnTheTopEdgeOfTheLastCopyOfItsTile) {
    record({{0x15, 3, 8, 4}, {0x47, 2, 16, 9}});
    set_own_hand(kHand);
    EXPECT_EQ(hinted(), (std::vector<int>{4, 13}));
    EXPECT_EQ(text(mah->hint(4), "TextCount"), "胡3张");
    EXPECT_EQ(text(mah->hint(13), "TextMaxFan"), "最大16番");
    // The hint is a child of the slot, so the position checked below is relative to the tile and
    // moves with it.
    EXPECT_EQ(mah->hint(4)->parent(), static_cast<engine::Node*>(own_slot(4)));
    EXPECT_FLOAT_EQ(mah->hint(4)->position().x, 48);
    EXPECT_FLOAT_EQ(mah->hint(4)->position().y, 136);
}

// 0x19 is not in the hand. Placed first it hides the hint for 0x15 as well; placed second it
// leaves 0x15 in slot 4 but cuts off 0x47, although the hand holds that tile.
TEST_F(JiaoHintTest, TheWalkStopsAtTheFirstCandidateTheHandDoesNotHold) {
    record({{0x19, 3, 8, 4}, {0x15, 2, 2, 2}});
    set_own_hand(kHand);
    EXPECT_TRUE(hinted().empty());
    record({{0x15, 3, 8, 4}, {0x19, 2, 2, 2}, {0x47, 1, 1, 1}});
    mah->HandMahUpdate();
    EXPECT_EQ(hinted(), std::vector<int>{4});
}

TEST_F(JiaoHintTest, NoHintsOutOfTurnOrOnceTheOwnChairHasWon) {
    record({{0x15, 3, 8, 4}});
    set_own_hand(kHand);
    EXPECT_EQ(hinted(), std::vector<int>{4});
    g_GameData.cbCanPlay = 0;
    mah->HandMahUpdate();
    EXPECT_TRUE(hinted().empty());
    // The turn is given back first, so that the win state alone accounts for the missing hints in
    // the last check.
    g_GameData.cbCanPlay = 1;
    g_GameData.cbHuState[0] = 0xFF;
    mah->HandMahUpdate();
    EXPECT_TRUE(hinted().empty());
}

TEST_F(JiaoHintTest, ARefreshLowersTheHandAndClearsGreysAndACountPastTheListsIsCut) {
    set_own_hand(kHand);
    const std::uint8_t free_tile = 0x11;
    // Leaves greys and a raised tile behind, which the update below has to undo.
    mah->HandMahEnable(true, &free_tile, 1);
    mah->HandMahUp(&free_tile, 1);
    record({{0x47, 1, 1, 1}});
    // Far more than the 14 entries filled in. Those all name tiles the hand holds, so the walk is
    // not ended early by a tile that is missing; the repeated 0x41 lands on slot 12 each time,
    // which leaves just two hints.
    g_GameData.stJiaoInfo.cbCount = 200;
    for (int i = 1; i < 14; ++i) g_GameData.stJiaoInfo.cbMahs[i] = 0x41;
    mah->HandMahUpdate();
    for (int i = 0; i < 14; ++i) {
        EXPECT_FALSE(mah->mask(i)->visible()) << i;
        EXPECT_FLOAT_EQ(own_slot(i)->position().y, 0) << i;
    }
    EXPECT_EQ(hinted(), (std::vector<int>{12, 13}));
}

} // namespace
