// The sum calculator: the three point slots fill in order and empty by value, the total shows only for three
// points and three raised cards, the hint's plate follows its text, and each bet button posts its level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards_fixture.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace {

using namespace Game103;
using game103_cards_test::BusPost;
using game103_cards_test::CardsTest;

// The calculator under test is calc, made anew by the base fixture for each test.
class CalculateNodeTest : public CardsTest {
protected:
    /// What the four labels show: the text of each visible one, "-" for a hidden one.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // Numbers 1 to 3 are the point slots and 4 is the total. A hidden label may still hold
        // text, so visibility is asked first.
        for (int i = 1; i <= 4; ++i) out.push_back(calc->number(i)->visible() ? calc->number(i)->text() : "-");
        return out;
    }
    using Shown = std::vector<std::string>;
};

TEST_F(CalculateNodeTest, StartsEmpty) {
    EXPECT_EQ(shown(), (Shown{"-", "-", "-", "-"}));
    // 1 is the answer when there is no total to give, not a sum.
    EXPECT_EQ(calc->GetTotalNumer(), 1);
    EXPECT_FALSE(calc->bet_panel()->visible());
    EXPECT_FALSE(calc->calculate_back()->visible());
    EXPECT_FALSE(calc->hint_text()->visible());
}

// Each step goes on from the state the one before left, so their order matters. The total's label
// and GetTotalNumer differ: a count of 4 hides the label, yet the answer stays 20 while all three
// slots are shown.
TEST_F(CalculateNodeTest, PointsFillTheFreeSlotsInOrderAndTheTotalCountsOnlyThreeOfThree) {
    struct Step {
        const char* what;
        int point;  // shown, or hidden when negative
        int raised; // the count given to setTextFontTotalShow
        Shown want;
        int total;
    };
    const Step steps[] = {
        {"K", 10, 1, {"10", "-", "-", "-"}, 1},
        {"7", 7, 2, {"10", "7", "-", "-"}, 1},
        {"3", 3, 3, {"10", "7", "3", "20"}, 20},
        {"a fourth card fills nothing", 5, 3, {"10", "7", "3", "20"}, 20},
        {"a count other than 3 hides the total", 5, 4, {"10", "7", "3", "-"}, 20},
        {"lowering 7 frees its slot", -7, 2, {"10", "-", "3", "-"}, 1},
        {"the next point takes the freed slot", 9, 3, {"10", "9", "3", "22"}, 22},
    };
    for (const Step& s : steps) {
        // The sign picks the call: 9 shows a nine, -7 hides the slot showing 7.
        if (s.point >= 0)
            calc->SetTextNumShow(s.point);
        else
            calc->SetTextFontHide(-s.point);
        // The count comes after the point, so the slots are up to date when the total is decided:
        // 10 + 9 + 3 gives 22 in the last step.
        calc->setTextFontTotalShow(s.raised);
        EXPECT_EQ(shown(), s.want) << s.what;
        EXPECT_EQ(calc->GetTotalNumer(), s.total) << s.what;
    }
}

TEST_F(CalculateNodeTest, TwoSamePointsLoweringOneLeavesTheOtherShown) {
    calc->SetTextNumShow(10);
    calc->SetTextNumShow(10);
    calc->SetTextNumShow(4);
    calc->setTextFontTotalShow(3);
    ASSERT_EQ(shown(), (Shown{"10", "10", "4", "24"}));
    // Only the first slot that shows 10 is emptied. The total goes with it at once, without
    // another call of setTextFontTotalShow.
    calc->SetTextFontHide(10);
    EXPECT_EQ(shown(), (Shown{"-", "10", "4", "-"}));
    EXPECT_EQ(calc->GetTotalNumer(), 1);
}

TEST_F(CalculateNodeTest, HidingAValueNoVisibleSlotHoldsChangesNothing) {
    for (int p : {2, 8, 10}) calc->SetTextNumShow(p);
    calc->setTextFontTotalShow(3);
    const Shown before = shown();
    ASSERT_EQ(before, (Shown{"2", "8", "10", "20"}));
    // No slot shows 5, so neither the slots nor the total of 20 may change.
    calc->SetTextFontHide(5);
    EXPECT_EQ(shown(), before);
    // A hidden label keeps its old text: it is not a value shown.
    calc->SetTextFontHide(8);
    calc->SetTextFontHide(8);
    EXPECT_EQ(shown(), (Shown{"2", "-", "10", "-"}));
}

TEST_F(CalculateNodeTest, AFourthRaisedCardEmptiesTheSlotsAndTheTotalAnswersOne) {
    for (int p : {1, 9, 10}) calc->SetTextNumShow(p);
    calc->setTextFontTotalShow(3);
    // Clearing takes the total's label away too, though no new count is given.
    calc->clearNumberText();
    EXPECT_EQ(shown(), (Shown{"-", "-", "-", "-"}));
    EXPECT_EQ(calc->GetTotalNumer(), 1);
}

TEST_F(CalculateNodeTest, TheSlotsAreRewrittenFromAKnownSetOfThree) {
    calc->SetFirstNumber(3, true);
    calc->SetSecondNumber(7, true);
    calc->SetThirdNumber(10, true);
    // The total is handed in by the caller, here 3 + 7 + 10, and not worked out from the slots.
    calc->SetTotalNumber(20, true);
    EXPECT_EQ(shown(), (Shown{"3", "7", "10", "20"}));
    EXPECT_EQ(calc->GetTotalNumer(), 20);
    // With false the slot takes its new text but is hidden, so only two points count and the
    // answer falls back to 1.
    calc->SetSecondNumber(4, false);
    EXPECT_EQ(calc->number(2)->text(), "4");
    EXPECT_EQ(calc->GetTotalNumer(), 1);
}

TEST_F(CalculateNodeTest, TheHintsPlateIsTheTextsSizeAndAMargin) {
    for (const char* hint : {"请等待其他玩家下注。。。", "请重新排牌。。。"}) {
        // Setting a text shows both the text and its plate. The second, shorter hint checks that
        // the plate is measured again.
        calc->SetHintText(hint);
        EXPECT_TRUE(calc->hint_text()->visible());
        EXPECT_TRUE(calc->hint_back()->visible());
        EXPECT_EQ(calc->hint_text()->text(), hint);
        const engine::Size text = calc->hint_text()->text_size();
        // A text measured as nothing would still satisfy the plate's margins, so a real width is
        // asked for first.
        EXPECT_GT(text.width, 100);
        // The margins are totals for both sides: a text of 300 x 40 gets a plate of 320 x 50.
        EXPECT_FLOAT_EQ(calc->hint_back()->content_size().width, text.width + 20);
        EXPECT_FLOAT_EQ(calc->hint_back()->content_size().height, text.height + 10);
    }
    calc->SetHintTextVisable(false);
    EXPECT_FALSE(calc->hint_text()->visible());
    EXPECT_FALSE(calc->hint_back()->visible());
}

TEST_F(CalculateNodeTest, ClearHidesEverything) {
    // Everything is made visible first, otherwise clear would have nothing to hide.
    calc->SetCalculateBgVisable(true);
    calc->SetHintText("请重新排牌。。。");
    calc->bet_panel()->set_visible(true);
    for (int p : {1, 2, 7}) calc->SetTextNumShow(p);
    calc->setTextFontTotalShow(3);
    calc->clear();
    EXPECT_EQ(shown(), (Shown{"-", "-", "-", "-"}));
    EXPECT_FALSE(calc->calculate_back()->visible());
    EXPECT_FALSE(calc->hint_text()->visible());
    EXPECT_FALSE(calc->hint_back()->visible());
    EXPECT_FALSE(calc->bet_panel()->visible());
}

TEST_F(CalculateNodeTest, EachBetButtonPostsItsLevelAndHidesTheBetPanel) {
    for (int level = 1; level <= 4; ++level) {
        // A press hides the panel, so it is shown again for each level, and a step runs before the
        // tap.
        calc->bet_panel()->set_visible(true);
        step();
        // Emptied in each round, so that the comparison sees this tap alone.
        posts.clear();
        effects.clear();
        tap(calc->bet_button(level));
        // Levels 1 to 4 post the types 1005 to 1008, with no data.
        EXPECT_EQ(posts, (std::vector<BusPost>{{1004 + level, 0}})) << level;
        EXPECT_FALSE(calc->bet_panel()->visible());
        EXPECT_TRUE(effects.empty()) << "the bet buttons play no sound";
    }
}

} // namespace
