// The own hand under the finger: a tap lifts a tile and a second tap on it plays it, a drag up past half a tile
// plays it, sliding along the hand lifts the tile under the finger, greyed tiles take no touch, and during a
// selection taps toggle tiles for the controller.
#include <gtest/gtest.h>

#include <vector>

#include "Game207/rules/game_data.h"
#include "engine/scene/director.h"
#include "engine/scene/input_event.h"
#include "engine/ui/image_view.h"
#include "tiles_fixture.h"

namespace {

using namespace Game207;
using game207_tiles_test::OperationCall;
using game207_tiles_test::TilesTest;

// A 13-tile hand fills slots 0-12; the own chair may discard.
const std::vector<std::uint8_t> kHand = {0x11, 0x12, 0x13, 0x15, 0x15, 0x22, 0x23, 0x24, 0x31, 0x31, 0x41, 0x45, 0x47};

class MahLayerTouchTest : public TilesTest {
protected:
    void SetUp() override {
        TilesTest::SetUp();
        g_GameData.cbCanPlay = 1;
        set_own_hand(kHand);
    }
    std::vector<int> raised_slots() const {
        std::vector<int> up;
        for (int i = 0; i < kHandSlots; ++i)
            if (own_slot(i)->position().y > 0) up.push_back(i);
        return up;
    }
    /// A point at the hand's height, above the slot: the lowered tile's centre.
    engine::Vec2 lowered_centre(int slot) const {
        engine::Vec2 c = centre_of(own_slot(slot));
        c.y -= own_slot(slot)->position().y;
        return c;
    }
    static OperationCall play(std::uint8_t tile, int index) { return {"play", index, tile, {}}; }
};

TEST_F(MahLayerTouchTest, ATapLiftsATileAndASecondTapOnItPlaysIt) {
    tap(own_slot(4));
    EXPECT_EQ(raised_slots(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(own_slot(4)->position().y, 68);
    EXPECT_TRUE(operations.calls.empty());

    // Another tile: it lifts and the first comes down; a second tap on it plays it with its hand position.
    tap(own_slot(9));
    EXPECT_EQ(raised_slots(), std::vector<int>{9});
    EXPECT_TRUE(operations.calls.empty());
    tap(own_slot(9));
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{play(0x31, 9)});
}

TEST_F(MahLayerTouchTest, TheHandPositionCountsFromTheFirstOwnSlot) {
    const std::vector<std::uint8_t> eleven(kHand.begin(), kHand.begin() + 11); // slots 3-13
    set_own_hand(eleven);
    tap(own_slot(3));
    tap(own_slot(3));
    tap(own_slot(13));
    tap(own_slot(13));
    EXPECT_EQ(operations.calls, (std::vector<OperationCall>{play(0x11, 0), play(0x41, 10)}));
}

TEST_F(MahLayerTouchTest, ADragPastHalfATileAboveTheHandPlaysTheTile) {
    const engine::Vec2 from = lowered_centre(6);
    swipe(from, {{from.x, from.y + 40}, {from.x + 30, 420}, {from.x + 60, 520}});
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{play(0x23, 6)});
    EXPECT_FLOAT_EQ(own_slot(6)->position().y, 68) << "the dragged tile went back to its lifted place";
    EXPECT_FLOAT_EQ(own_slot(6)->position().x, 6 * 96);
}

TEST_F(MahLayerTouchTest, TheDraggedTileFollowsTheFingerAndReturnsWhenBroughtBackBelowTheLine) {
    const engine::Vec2 from = lowered_centre(2);
    auto& d = engine::Director::instance();
    d.queue_input({engine::InputEvent::Kind::TouchBegan, d.view()->to_window(from), {}});
    d.queue_input({engine::InputEvent::Kind::TouchMoved, d.view()->to_window({from.x + 50, 400}), {}});
    run_for(0.01f);
    EXPECT_NEAR(own_slot(2)->position().x, 2 * 96 + 50, 1);
    EXPECT_NEAR(own_slot(2)->position().y, 68 + 400 - from.y, 1);
    // Back below the line (origin 16 + half a tile 68): the tile returns to its lifted place; released there,
    // below the lifted tile, nothing is played.
    d.queue_input({engine::InputEvent::Kind::TouchMoved, d.view()->to_window({from.x, 40}), {}});
    d.queue_input({engine::InputEvent::Kind::TouchEnded, d.view()->to_window({from.x, 40}), {}});
    run_for(0.01f);
    EXPECT_FLOAT_EQ(own_slot(2)->position().y, 68);
    EXPECT_TRUE(operations.calls.empty());
}

TEST_F(MahLayerTouchTest, WithoutTheTurnNoDragStartsAndADoubleTapStillAsksTheController) {
    g_GameData.cbCanPlay = 0;
    const engine::Vec2 from = lowered_centre(6);
    swipe(from, {{from.x, 420}, {from.x, 520}});
    EXPECT_TRUE(operations.calls.empty());
    EXPECT_FLOAT_EQ(own_slot(6)->position().y, 68);
    // The controller decides that a tile may not be played now.
    tap(own_slot(6));
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{play(0x23, 6)});
}

TEST_F(MahLayerTouchTest, SlidingAlongTheHandLiftsTheTileUnderTheFingerAndPlaysNothing) {
    const engine::Vec2 from = lowered_centre(3);
    swipe(from, {lowered_centre(4), lowered_centre(5), lowered_centre(7)});
    EXPECT_EQ(raised_slots(), std::vector<int>{7});
    EXPECT_TRUE(operations.calls.empty());
}

TEST_F(MahLayerTouchTest, AGreyedTileTakesNoTouchAndTheFreeOnesToggleDuringASelection) {
    // A chow choice among 0x13 and 0x15 (one copy of each stays free).
    const std::uint8_t free_tiles[] = {0x13, 0x15};
    mah->SetSelectMode(true);
    mah->HandMahEnable(true, free_tiles, 2);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(mah->mask(i)->visible(), i != 2 && i != 3) << i;

    tap(own_slot(0)); // greyed
    EXPECT_TRUE(operations.calls.empty());
    EXPECT_TRUE(raised_slots().empty());

    tap(own_slot(2));
    tap(own_slot(3));
    EXPECT_EQ(raised_slots(), (std::vector<int>{2, 3})) << "a selection keeps the others up";
    std::uint8_t up[14];
    int count = 0;
    mah->GetUpMahs(up, count);
    EXPECT_EQ(std::vector<std::uint8_t>(up, up + count), (std::vector<std::uint8_t>{0x13, 0x15}));

    tap(own_slot(2)); // toggles down
    EXPECT_EQ(raised_slots(), std::vector<int>{3});
    const OperationCall click{"click_mah", 0, 0, {}};
    EXPECT_EQ(operations.calls, (std::vector<OperationCall>{click, click, click}));

    // A drag during a selection plays nothing.
    const engine::Vec2 from = lowered_centre(2);
    swipe(from, {{from.x, 500}});
    EXPECT_EQ(operations.calls.size(), 4u);
    EXPECT_EQ(operations.calls.back(), click);
}

TEST_F(MahLayerTouchTest, GreyingFreesOrGreysOneCopyPerListedTile) {
    const std::uint8_t twice[] = {0x15, 0x15, 0x31};
    mah->HandMahEnable(true, twice, 3);
    std::vector<int> free;
    for (int i = 0; i < 13; ++i)
        if (!mah->mask(i)->visible()) free.push_back(i);
    EXPECT_EQ(free, (std::vector<int>{3, 4, 8}));

    mah->HandMahEnable(false, twice, 3);
    std::vector<int> grey;
    for (int i = 0; i < 13; ++i)
        if (mah->mask(i)->visible()) grey.push_back(i);
    EXPECT_EQ(grey, (std::vector<int>{3, 4, 8}));

    g_GameData.nSelectMode = SELECT_MODE_CHI;
    mah->ClearHandMahGray();
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(mah->mask(i)->visible()) << i;
    EXPECT_EQ(g_GameData.nSelectMode, SELECT_MODE_NONE);
    g_GameData.nSelectMode = SELECT_MODE_GANG;
    mah->ClearHandMahGray();
    EXPECT_EQ(g_GameData.nSelectMode, SELECT_MODE_GANG);
}

TEST_F(MahLayerTouchTest, RaisingListedTilesKeepsOneUpUnlessSelecting) {
    const std::uint8_t tiles[] = {0x31, 0x31, 0x47};
    mah->HandMahUp(tiles, 3);
    EXPECT_EQ(raised_slots(), std::vector<int>{12});
    mah->SetSelectMode(true);
    mah->HandMahUp(tiles, 3);
    EXPECT_EQ(raised_slots(), (std::vector<int>{8, 9, 12}));
    mah->HandMahDownAll();
    EXPECT_TRUE(raised_slots().empty());
    EXPECT_EQ(mah->raised_slot(), nullptr);
}

TEST_F(MahLayerTouchTest, ANewHandLowersEveryTileAndResetForgetsTheLiftedOne) {
    tap(own_slot(5));
    set_own_hand(kHand);
    EXPECT_TRUE(raised_slots().empty());
    tap(own_slot(5));
    mah->ResetData();
    tap(own_slot(5)); // a first tap again after the reset
    EXPECT_TRUE(operations.calls.empty());
}

} // namespace
