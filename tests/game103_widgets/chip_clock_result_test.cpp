// A seat's bet on its plate, the countdown that reads its own label and asks to leave when a leave clock runs
// out, and the result numbers in their two fonts with the rise into place.
#include <gtest/gtest.h>

#include <cmath>

#include "Game103/notification_object.h"
#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "widgets_fixture.h"

namespace {

using namespace Game103;
using game103_widgets_test::Request;
using game103_widgets_test::WidgetsTest;

// Builds a bet plate, a countdown and a result number through their create functions, puts each in
// the fixture's scene and reads back its label text, sizes and visibility. The plate and result
// tests call one setter over and over on a single node, so each case also starts from what the
// last one left. The clock tests share a fixture that tags, shows and starts the clock in that
// order. They then move time on with run_for and compare the posted requests, which shows when a
// run-out asks to leave and when it stays silent.
TEST_F(WidgetsTest, TheBetIsWrittenInFullOnAPlateTwentyWiderThanIt) {
    engine::RefPtr<ChipNode> chip = ChipNode::CreateChipNode();
    ASSERT_TRUE(chip);
    chip->set_visible(false);
    scene->add_child(chip.get());
    auto* label = chip->widget<engine::BitmapText>("LabelDownChip");
    auto* plate = chip->widget<engine::ImageView>("Image_downchip");
    label->set_visible(false);
    plate->set_visible(false);
    // Read before the first bet is set, so the loop compares against the layout's own height and
    // not one the setter may have changed.
    const float height = plate->content_size().height;

    // The same chip takes all four amounts, so the plate has to follow the text down as well as
    // up. The last is the largest long long, whose 19 digits must appear without shortening.
    for (const auto& [amount, text] : {std::pair<long long, const char*>{0, "0"},
                                       {2000, "2000"},
                                       {-15, "-15"},
                                       {9223372036854775807LL, "9223372036854775807"}}) {
        chip->SetDownChips(amount);
        EXPECT_EQ(label->text(), text);
        EXPECT_GT(label->content_size().width, 0) << text;
        EXPECT_FLOAT_EQ(plate->content_size().width, label->content_size().width + 20) << text;
        EXPECT_FLOAT_EQ(plate->content_size().height, height) << "the height stays";
        EXPECT_FLOAT_EQ(chip->content_size().width, plate->content_size().width);
        EXPECT_FLOAT_EQ(chip->content_size().height, height);
        EXPECT_TRUE(chip->visible() && label->visible() && plate->visible()) << text;
        // With a label 60 wide the plate must be 80 wide and the label must stand at x = 40. A
        // label left at its old x would drift off centre as the plate changes width.
        EXPECT_FLOAT_EQ(label->position().x, plate->content_size().width / 2) << "the amount stays centred";
    }
}

// The clock belongs to the scene once SetUp returns. The member is a plain pointer that stays good
// only while the scene keeps the node.
class ClockTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<ClockNode> built = ClockNode::CreateClockNode();
        ASSERT_TRUE(built);
        built->set_position(640, 400);
        scene->add_child(built.get());
        clock = built.get();
    }
    // The label is more than a display: the clock reads its remaining seconds from this text at
    // each tick, so tests can check or change its state here.
    std::string shown() const { return clock->widget<engine::BitmapText>("clock_number")->text(); }
    /// Starts the clock as the controller does.
    void start(int event, int seconds) {
        // The tag has to be set for each start, because a run-out resets it to kClockEventNone and
        // StartClockDown does not bring a leave tag back.
        clock->SetColockEvent(event);
        clock->set_visible(true);
        clock->StartClockDown(seconds, 3);
    }

    ClockNode* clock = nullptr;
};

TEST_F(ClockTest, TakesItsFacesSizeAndIdlesUntilStarted) {
    const auto* face = clock->widget<engine::ImageView>("clock_bg");
    EXPECT_FLOAT_EQ(clock->content_size().width, face->content_size().width);
    EXPECT_FLOAT_EQ(clock->content_size().height, face->content_size().height);
    const std::string before = shown();
    // Long enough for several one-second ticks, so a clock that ticked by itself would have
    // changed its label.
    run_for(3.0f);
    EXPECT_EQ(shown(), before) << "no tick before a start";
}

TEST_F(ClockTest, CountsDownOnceASecondAndDisappearsOneSecondAfterZero) {
    struct clock_case {
        int event;
        int seconds;
        // The requests expected at the run-out; empty for a clock that carries no leave tag.
        std::vector<Request> posted;
    };
    // One clock goes through all four cases, so the later ones also prove that a spent clock can
    // be started again.
    for (const clock_case& c : {clock_case{kClockEventLeave, 3, {{kBusExit, 0}}},
                                clock_case{kClockEventNone, 3, {}},
                                clock_case{kClockEventLeave, 0, {{kBusExit, 0}}},
                                clock_case{kClockEventNone, 0, {}}}) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", " << c.seconds << " s");
        start(c.event, c.seconds);
        EXPECT_EQ(shown(), std::to_string(c.seconds));
        // For 3 seconds this reads 2, 1 and 0 after one, two and three seconds, with the clock
        // still visible at 0. For 0 seconds the body does not run.
        for (int s = c.seconds - 1; s >= 0; --s) {
            run_for(1.0f);
            EXPECT_EQ(shown(), std::to_string(s));
            EXPECT_TRUE(clock->visible());
        }
        EXPECT_TRUE(take_requests().empty()) << "nothing before the run-out";
        // Zero is shown for a full second before the run-out, so a 3-second clock goes at 4
        // seconds and a 0-second clock at 1. The label stays at 0 and does not go negative.
        run_for(1.0f);
        EXPECT_EQ(shown(), "0");
        EXPECT_FALSE(clock->visible()) << "gone at s + 1 seconds";
        EXPECT_EQ(take_requests(), c.posted);
        EXPECT_EQ(clock->clock_event(), kClockEventNone) << "a spent clock is tagged 11";
        EXPECT_FALSE(clock->ticking());
        run_for(2.0f);
        EXPECT_TRUE(take_requests().empty()) << "once only";
    }
}

TEST_F(ClockTest, ALeaveClockRemovedAndRetaggedBeforeItRunsOutAsksNothing) {
    start(kClockEventLeave, 2);
    run_for(1.0f);
    // The controller's removal of a clock.
    clock->RemoveClockDown();
    // The tag is cleared by hand here because the clock never reached its run-out, which would
    // otherwise have reset it.
    clock->SetColockEvent(kClockEventNone);
    clock->set_visible(false);
    EXPECT_EQ(shown(), "1") << "the label keeps its value";
    run_for(3.0f);
    EXPECT_EQ(shown(), "1");
    // Started again without a new leave tag, its run-out asks nothing.
    clock->set_visible(true);
    clock->StartClockDown(1, 3);
    // A 1-second clock needs one tick to reach 0 and another to run out, so 2.1 seconds goes just
    // past its end.
    run_for(2.1f);
    EXPECT_FALSE(clock->visible());
    EXPECT_TRUE(take_requests().empty());
}

TEST_F(ClockTest, AStartOnARunningClockWritesTheValueAndKeepsItsTick) {
    start(kClockEventNone, 10);
    run_for(1.5f);
    EXPECT_EQ(shown(), "9");
    clock->StartClockDown(5, 3);
    EXPECT_EQ(shown(), "5");
    // The tick began with the first start and is next due at 2.0 seconds; this step moves from 1.5
    // to 2.1. A tick restarted with the new value would not come until 2.5 and the label would
    // still read 5.
    run_for(0.6f); // the running tick's second ends here, not one second after the new start
    EXPECT_EQ(shown(), "4");
}

TEST_F(ClockTest, ALabelThatIsNoNumberRunsOutAtTheNextTick) {
    start(kClockEventLeave, 5);
    // Text that is no number counts as nothing left. Without this change the tick would have taken
    // 5 to 4; with it the clock runs out at once and still posts its leave request.
    clock->widget<engine::BitmapText>("clock_number")->set_text("--");
    run_for(1.0f);
    EXPECT_EQ(shown(), "0");
    EXPECT_FALSE(clock->visible());
    EXPECT_EQ(take_requests(), (std::vector<Request>{{kBusExit, 0}}));
}

TEST_F(ClockTest, AControllerThatRestartsTheClockFromTheLeaveRequestKeepsItsNewTag) {
    engine::RefPtr<engine::Node> controller = engine::Node::create();
    // The observer restarts the clock from within its run-out. The clock therefore has to clear
    // its tag, hide and stop before it posts; doing any of that afterwards would undo the restart
    // and fail the checks below.
    engine::Director::instance().notifications().add_observer(
        controller.get(), GAME_VIEW_NOTIFICATION_NAME, [this](void*) {
            clock->SetColockEvent(kClockEventLeave);
            clock->set_visible(true);
            clock->StartClockDown(2, 3);
        });
    start(kClockEventLeave, 0);
    run_for(1.0f);
    // Removed before the test ends, since the callback captures the fixture and is registered
    // under a local node.
    engine::Director::instance().notifications().remove_observer(controller.get(), GAME_VIEW_NOTIFICATION_NAME);
    EXPECT_EQ(clock->clock_event(), kClockEventLeave);
    EXPECT_TRUE(clock->visible());
    EXPECT_EQ(shown(), "2");
    EXPECT_TRUE(clock->ticking());
}

TEST_F(WidgetsTest, AResultShowsAGainAfterAPlusAndALossOrNothingInTheLossFont) {
    engine::RefPtr<ResultNumerNode> result = ResultNumerNode::CreateResultNumerNode();
    ASSERT_TRUE(result);
    scene->add_child(result.get());
    auto* win = result->widget<engine::BitmapText>("winnumber");
    auto* lost = result->widget<engine::BitmapText>("lostnumber");
    struct result_case {
        long long score;
        bool gain;
        const char* text;
    };
    // Gains and losses alternate on one node, so each switch must also hide the font used before.
    // Zero takes the loss font without a sign. The lowest long long is written as a subtraction
    // because its magnitude does not fit the type, so the widget cannot get its digits by plain
    // negation.
    for (const result_case c : {result_case{0, false, "0"},
                                result_case{1, true, "+1"},
                                result_case{-1, false, "-1"},
                                result_case{1200, true, "+1200"},
                                result_case{9223372036854775807LL, true, "+9223372036854775807"},
                                result_case{-9223372036854775807LL - 1, false, "-9223372036854775808"}}) {
        result->SetResultValue(c.score);
        engine::BitmapText* shown = c.gain ? win : lost;
        engine::BitmapText* hidden = c.gain ? lost : win;
        EXPECT_EQ(shown->text(), c.text);
        EXPECT_TRUE(shown->visible()) << c.text;
        EXPECT_FALSE(hidden->visible()) << c.text;
        EXPECT_GT(shown->content_size().width, 0) << "every character is in its font: " << c.text;
    }
}

TEST_F(WidgetsTest, AResultRisesIntoPlaceAndTurnsOpaqueWithinThreeTenths) {
    engine::RefPtr<ResultNumerNode> result = ResultNumerNode::CreateResultNumerNode();
    scene->add_child(result.get());
    result->set_position(400, 240);
    result->PlayResultNodeAni({400, 300});
    // The fade starts at 2 and not at 0, and this is set during the call, before any time has
    // passed.
    EXPECT_EQ(result->opacity(), 2);
    // Halfway through the rise, so y must lie strictly between the two ends. The next step brings
    // the total to 0.35 seconds, just past the end.
    run_for(0.15f);
    EXPECT_GT(result->position().y, 240.0f);
    EXPECT_LT(result->position().y, 300.0f);
    run_for(0.2f);
    EXPECT_FLOAT_EQ(result->position().y, 300.0f);
    EXPECT_EQ(result->opacity(), 255);
    // The delay runs beside the move: a second settlement's animation replaces a running one.
    result->set_position(400, 240);
    result->PlayResultNodeAni({400, 320});
    // Much longer than the rise, so anything left over from the first animation would have had
    // time to pull the node back to 300.
    run_for(1.2f);
    EXPECT_FLOAT_EQ(result->position().y, 320.0f);
}

} // namespace
