// The operation bar: the offered buttons line up 160 apart left of the cancel button, and each button answers
// through the controller, a chow or kong with several choices by starting a selection on the own hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game207/rules/game_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "tiles_fixture.h"

namespace {

using namespace Game207;
using game207_tiles_test::OperationCall;
using game207_tiles_test::TilesTest;

// The bar takes its offer from the global g_GameData. Answers are read back from `operations`,
// sounds from `effects`, and the state of the own hand from `mah`.
class ActionNodeTest : public TilesTest {
protected:
    // The globals have to be written before UpdateAction, which builds the bar from them. Tests
    // that need kong candidates or a hand set those before calling this.
    void offer(int mask, std::uint8_t tile) {
        g_GameData.nActionMask = mask;
        g_GameData.cbCurMah = tile;
        bar->UpdateAction();
    }
    // The result is in button index order, not in order of position on screen.
    std::vector<int> shown_buttons() const {
        std::vector<int> shown;
        for (int i = 0; i < ActionNode::kButtonCount; ++i)
            if (bar->button(i)->visible()) shown.push_back(i);
        return shown;
    }
    float x_of(int button) const { return bar->button(button)->position().x; }
    static OperationCall common(int mask, std::uint8_t tile) { return {"common", mask, tile, {}}; }
    static constexpr const char* kButtonSound = "sound/Effect/button.mp3";
};

// An empty list stands for a mask that offers nothing, where even the cancel button stays hidden.
struct bar_case {
    int mask;
    std::vector<int> buttons; // left to right, the cancel button last
};

class OfferedButtonsTest : public ActionNodeTest, public testing::WithParamInterface<bar_case> {};

TEST_P(OfferedButtonsTest, LineUpLeftOfTheCancelButton) {
    const bar_case& c = GetParam();
    offer(c.mask, 0x15);
    EXPECT_TRUE(bar->visible());
    // Sorted in a copy to match the index order of shown_buttons; c.buttons keeps its left to
    // right order for the position checks.
    std::vector<int> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown_buttons(), expected);
    if (c.buttons.empty()) return;
    const float cancel = x_of(ActionNode::kCancel);
    // The offered buttons without the cancel button. For 0x88 that is 2, so the pung button is
    // expected at cancel - 320 and the win button at cancel - 160.
    const int n = static_cast<int>(c.buttons.size()) - 1;
    for (int i = 0; i < n; ++i)
        EXPECT_FLOAT_EQ(x_of(c.buttons[i]), cancel - static_cast<float>(n - i) * 160) << "button " << c.buttons[i];
    EXPECT_FLOAT_EQ(bar->button(c.buttons[0])->position().y, bar->button(ActionNode::kCancel)->position().y);
}

// Each bit of 0x1 to 0x80 that is used here brings up a button, with the cancel button added.
// 0x100 and 0x200 alone bring up none, and 0x100 within 0x1FF adds none.
INSTANTIATE_TEST_SUITE_P(
    Masks, OfferedButtonsTest,
    testing::Values(
        bar_case{0x88, {ActionNode::kPeng, ActionNode::kHu, ActionNode::kCancel}},
        bar_case{0x1, {ActionNode::kChi, ActionNode::kCancel}},
        bar_case{0x40, {ActionNode::kGang, ActionNode::kCancel}},
        bar_case{0x1FF, {ActionNode::kChi, ActionNode::kPeng, ActionNode::kGang, ActionNode::kHu, ActionNode::kCancel}},
        bar_case{0, {}}, bar_case{0x100, {}}, bar_case{0x200, {}}));

TEST_F(ActionNodeTest, ClearHidesEveryButton) {
    offer(0xFF, 0x15);
    bar->Clear();
    EXPECT_TRUE(shown_buttons().empty());
}

// The offer is 0x88 each time, but the answer carries just the bit of the button tapped, or 0 for
// a pass, along with the offered tile.
TEST_F(ActionNodeTest, PungWinAndPassAnswerWithTheOfferedTileAndClick) {
    struct {
        int button, mask;
    } cases[] = {{ActionNode::kPeng, 0x8}, {ActionNode::kHu, 0x80}, {ActionNode::kCancel, 0}};
    for (const auto& c : cases) {
        // The lists are compared whole, so what the previous round left has to go first.
        operations.calls.clear();
        effects.clear();
        offer(0x88, 0x27);
        tap(bar->button(c.button));
        EXPECT_EQ(operations.calls, std::vector<OperationCall>{common(c.mask, 0x27)}) << c.button;
        EXPECT_EQ(effects, std::vector<std::string>{kButtonSound}) << c.button;
    }
}

// With the single chow bit 0x4 there is nothing to choose, so the answer goes out on the tap and
// no selection starts.
TEST_F(ActionNodeTest, AChowOfOneKindAnswersAtOnceWithoutASound) {
    set_own_hand({0x11, 0x13, 0x14, 0x16, 0x17, 0x22, 0x23, 0x24, 0x31, 0x31, 0x41, 0x45, 0x47});
    offer(0x4, 0x15);
    tap(bar->button(ActionNode::kChi));
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{common(0x4, 0x15)});
    EXPECT_FALSE(bar->visible());
    EXPECT_TRUE(effects.empty());
    EXPECT_FALSE(mah->IsSelectMode());
}

// With all three chow bits set, 0x15 can be completed by 0x13 0x14, by 0x14 0x16 or by 0x16 0x17,
// so the tiles in slots 1 to 4 stay free.
TEST_F(ActionNodeTest, AChowOfSeveralKindsGreysAllButItsCandidates) {
    set_own_hand({0x11, 0x13, 0x14, 0x16, 0x17, 0x22, 0x23, 0x24, 0x31, 0x31, 0x41, 0x45, 0x47});
    offer(0x7, 0x15);
    tap(bar->button(ActionNode::kChi));
    EXPECT_TRUE(operations.calls.empty());
    EXPECT_FALSE(bar->visible());
    EXPECT_EQ(g_GameData.nSelectMode, SELECT_MODE_CHI);
    EXPECT_TRUE(mah->IsSelectMode());
    std::vector<int> free;
    // A visible mask is the grey cover of a slot, so the slots without one are those left to
    // choose from.
    for (int i = 0; i < 13; ++i)
        if (!mah->mask(i)->visible()) free.push_back(i);
    EXPECT_EQ(free, (std::vector<int>{1, 2, 3, 4})); // 0x13 0x14 0x16 0x17

    // Two of them up: the controller is told each time and reads them.
    tap(own_slot(2));
    tap(own_slot(3));
    // One call for each tap, so the controller also hears of the first tile while the pair is
    // still incomplete.
    ASSERT_EQ(operations.calls.size(), 2u);
    // Room for a full hand of 14; `count` tells how many entries were filled.
    std::uint8_t up[14];
    int count = 0;
    mah->GetUpMahs(up, count);
    EXPECT_EQ(std::vector<std::uint8_t>(up, up + count), (std::vector<std::uint8_t>{0x14, 0x16}));
}

// The offer 0x18 holds the pung bit 0x8 too; the kong button answers with 0x10 alone.
TEST_F(ActionNodeTest, AKongOnTheDiscardAnswersAtOnceWithoutASound) {
    offer(0x18, 0x33);
    tap(bar->button(ActionNode::kGang));
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{common(0x10, 0x33)});
    EXPECT_TRUE(effects.empty());
}

// The offer 0x60 allows both kinds, and the copies in the hand decide: four answer 0x20, one
// answers 0x40, and two send nothing although the click still sounds. The answer names the
// candidate 0x31, not the offered 0x47.
TEST_F(ActionNodeTest, AKongOfOneCandidateIsConcealedForFourCopiesAndAddedForOne) {
    struct {
        std::vector<std::uint8_t> hand;
        std::vector<OperationCall> answer;
    } cases[] = {
        {{0x31, 0x31, 0x31, 0x31, 0x12, 0x13, 0x14, 0x22, 0x23, 0x24, 0x41, 0x41, 0x41, 0x47}, {common(0x20, 0x31)}},
        {{0x31, 0x12, 0x13, 0x14, 0x22, 0x23, 0x24, 0x41, 0x41, 0x41, 0x47}, {common(0x40, 0x31)}},
        {{0x31, 0x31, 0x12, 0x13, 0x14, 0x22, 0x23, 0x24, 0x41, 0x41, 0x41}, {}},
    };
    for (const auto& c : cases) {
        operations.calls.clear();
        effects.clear();
        set_own_hand(c.hand);
        g_GameData.nGangCount = 1;
        g_GameData.cbGangMahs[0] = 0x31;
        offer(0x60, 0x47);
        tap(bar->button(ActionNode::kGang));
        EXPECT_EQ(operations.calls, c.answer) << c.hand.size();
        EXPECT_EQ(effects, std::vector<std::string>{kButtonSound});
    }
}

// The selection hands over each copy held of each candidate: four of 0x31 and one of 0x47 make the
// 5 tiles in the call.
TEST_F(ActionNodeTest, AKongOfSeveralCandidatesStartsASelectionOfEveryCopy) {
    set_own_hand({0x31, 0x31, 0x31, 0x31, 0x12, 0x13, 0x14, 0x22, 0x23, 0x24, 0x47});
    g_GameData.nGangCount = 2;
    g_GameData.cbGangMahs[0] = 0x31;
    g_GameData.cbGangMahs[1] = 0x47;
    offer(0x60, 0x47);
    tap(bar->button(ActionNode::kGang));
    EXPECT_EQ(g_GameData.nSelectMode, SELECT_MODE_GANG);
    const OperationCall expected{"gang", 5, 0, {0x31, 0x31, 0x31, 0x31, 0x47}};
    EXPECT_EQ(operations.calls, std::vector<OperationCall>{expected});
    EXPECT_EQ(effects, std::vector<std::string>{kButtonSound});
}

} // namespace
