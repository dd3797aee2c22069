// The turn clock (arrow, countdown of at most one second a frame, the tick at 3 s or less outside friend rooms,
// the call-back at 0) and the information box (stake or games played, wall count, dice, table number).
#include <gtest/gtest.h>

#include <algorithm>

#include "Game207/chat/table_sounds.h"
#include "Game207/widgets/clock_node.h"
#include "Game207/widgets/info_node.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "widgets_fixture.h"

namespace {

using Game207::ClockNode;
using Game207::InfoNode;
using game207_widgets_test::WidgetsTest;

/// The clock's requester: counts its call-backs and what the clock showed when each came.
class ClockTarget final : public engine::Ref {
public:
    void OnClock() { ++calls; }
    int calls = 0;
};

class ClockNodeTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<ClockNode> built = ClockNode::CreateClockNode();
        ASSERT_TRUE(built);
        scene->add_child(built.get());
        clock = built.get();
        target = engine::make_ref<ClockTarget>();
    }
    // Starts the clock with the fixture's target; tests without a callback use SetClock
    // themselves.
    void start(int place, int kind, int seconds) {
        clock->SetClock(place, kind, seconds, target.get(), static_cast<Game207::ClockSelector>(&ClockTarget::OnClock));
    }
    std::string shown() const { return clock->widget<engine::BitmapText>("BMFontClock")->text(); }
    // Counts the timer sounds since the last call, as fetching the effects also empties their
    // record. A test that asks twice in a row therefore gets 0 the second time.
    long ticks() {
        const auto played = take_effects();
        return std::count(played.begin(), played.end(), std::string(Game207::kSoundTimer));
    }
    // In the order up, right, down, left, so that place 1 lights the second entry.
    std::vector<bool> arrows() const {
        return {clock->widget<engine::ImageView>("ImageUp")->visible(),
                clock->widget<engine::ImageView>("ImageRight")->visible(),
                clock->widget<engine::ImageView>("ImageDown")->visible(),
                clock->widget<engine::ImageView>("ImageLeft")->visible()};
    }

    ClockNode* clock = nullptr;
    engine::RefPtr<ClockTarget> target;
};

TEST_F(ClockNodeTest, StartsStoppedAndTakesTheFacesSize) {
    // -1 stands for no kind and no place; a stopped clock has 0 seconds left.
    EXPECT_EQ(clock->kind(), -1);
    EXPECT_EQ(clock->seconds_left(), 0);
    EXPECT_EQ(clock->place(), -1);
    EXPECT_EQ(clock->content_size().width, clock->widget<engine::ImageView>("ImageClockBack")->content_size().width);
}

TEST_F(ClockNodeTest, CountsDownTicksAtTheLastSecondsAndCallsBackOnceAtZero) {
    start(1, 2, 5);
    EXPECT_TRUE(clock->visible());
    EXPECT_EQ(arrows(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(shown(), "5");

    // The extra 0.05 s keeps the check clear of the exact second, where frame rounding could tip
    // it either way.
    run_for(1.05f);
    EXPECT_EQ(shown(), "4");
    EXPECT_EQ(ticks(), 0) << "no tick above 3 s";
    run_for(1.0f);
    EXPECT_EQ(shown(), "3");
    // This reading takes the tick at 3 s out of the record, which is why the later count is 3 and
    // not 4.
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(target->calls, 0);
    // Three seconds are left, so 4 s is enough, and the wait ends at the first call.
    ASSERT_TRUE(run_until([&] { return target->calls > 0; }, 4));
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(shown(), "0");
    EXPECT_FALSE(clock->visible());
    EXPECT_EQ(ticks(), 3) << "ticks at 2, 1 and 0 seconds left";
    run_for(3);
    EXPECT_EQ(target->calls, 1) << "a clock at 0 counts no further";
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ClockNodeTest, AFriendRoomCountsWithoutTicking) {
    enter_friend_room(0, 4, 1, "100200");
    // Starting from 3 would tick on the way down in a gold room, so silence here comes from the
    // room.
    start(2, 1, 3);
    ASSERT_TRUE(run_until([&] { return target->calls > 0; }, 5));
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ClockNodeTest, ALongFrameCountsOnlyOneSecond) {
    start(0, 2, 10);
    // The timer is driven by hand. Of 2.5 s one second is counted, 10 to 9, and 1.5 s is kept. The
    // next call adds no time but takes another second from the rest, 9 to 8. The remaining 0.5 s
    // is too little for the third call.
    clock->update_timer(2.5f);
    EXPECT_EQ(clock->seconds_left(), 9);
    EXPECT_EQ(shown(), "9");
    clock->update_timer(0.0f);
    EXPECT_EQ(clock->seconds_left(), 8) << "the 1.5 s kept count on the next frame";
    clock->update_timer(0.0f);
    EXPECT_EQ(clock->seconds_left(), 8);
}

// Killing resets kind and time as well as hiding the clock, so the 3 s that follow, longer than
// the 2 s set, must bring neither a tick nor a call.
TEST_F(ClockNodeTest, AKilledClockNeverCountsOrCallsBack) {
    start(3, 5, 2);
    clock->KillClock();
    EXPECT_FALSE(clock->visible());
    EXPECT_EQ(clock->kind(), -1);
    EXPECT_EQ(clock->seconds_left(), 0);
    run_for(3);
    EXPECT_EQ(target->calls, 0);
    EXPECT_EQ(ticks(), 0);
}

TEST_F(ClockNodeTest, AClockWithoutCallbackRunsOutShownAndAGoneTargetIsNotCalled) {
    // With no callback the clock runs out but stays on show; with one, as in the second half, it
    // hides at 0 even if the target has gone.
    clock->SetClock(2, 2, 1, nullptr, nullptr);
    run_for(1.2f);
    EXPECT_EQ(clock->seconds_left(), 0);
    EXPECT_TRUE(clock->visible()) << "without a callback the clock stays at 0";

    start(2, 2, 1);
    // Released after the start and before the end, so the clock has to notice by itself that the
    // target no longer exists.
    target.reset();
    run_for(1.2f); // the requester is gone: nothing is called, nothing breaks
    EXPECT_FALSE(clock->visible());
}

class InfoNodeTest : public WidgetsTest {
protected:
    // Not part of SetUp, because a friend-room test must enter its room first: the table number is
    // already expected to show right after building.
    void build() {
        engine::RefPtr<InfoNode> built = InfoNode::CreateInfoNode();
        ASSERT_TRUE(built);
        scene->add_child(built.get());
        info = built.get();
    }
    // Null when the name is missing or belongs to a node of another type.
    engine::Text* text(const std::string& name) const { return dynamic_cast<engine::Text*>(info->find(name)); }
    engine::ImageView* image(const std::string& name) const {
        return dynamic_cast<engine::ImageView*>(info->find(name));
    }

    InfoNode* info = nullptr;
};

TEST_F(InfoNodeTest, AGoldRoomShowsTheStakeAndTheWallAndNoTableNumber) {
    build();
    EXPECT_FALSE(image("ImageRoomPassBack")->visible());
    EXPECT_FALSE(text("TextRoomPass")->visible());
    // The number given is printed as the stake in a gold room; compare the friend room below,
    // where the same call prints something else.
    info->SetBase(5);
    EXPECT_EQ(text("TextBase")->text(), "底注5");
    EXPECT_TRUE(text("TextBase")->visible());
    EXPECT_TRUE(image("ImageBaseBack")->visible());
    info->SetWallCount(36);
    EXPECT_EQ(text("TextLeft")->text(), "剩余36张");
    EXPECT_TRUE(text("TextLeft")->visible());
    EXPECT_TRUE(image("ImageLeftBack")->visible());
}

TEST_F(InfoNodeTest, AFriendRoomShowsTheTableNumberAndTheGamesPlayedInsteadOfTheStake) {
    enter_friend_room(3, 8, 1001, "654321");
    build();
    EXPECT_TRUE(image("ImageRoomPassBack")->visible());
    EXPECT_TRUE(text("TextRoomPass")->visible());
    EXPECT_EQ(text("TextRoomPass")->text(), "房号：654321");
    // The 5 is not shown: the line takes the games played, 3, from the room entered above.
    info->SetBase(5);
    EXPECT_EQ(text("TextBase")->text(), "局数：3");
}

TEST_F(InfoNodeTest, DiceShowForTwoSecondsAndClearKeepsTheTableNumber) {
    enter_friend_room(1, 4, 1001, "111222");
    build();
    // The dice values choose the pictures, 3 giving shaizi3.png and 6 giving shaizi6.png.
    info->SetDice(3, 6);
    EXPECT_TRUE(image("ImageDice1")->visible());
    EXPECT_TRUE(image("ImageDice2")->visible());
    EXPECT_EQ(image("ImageDice1")->picture(), "res/rvmj/shaiziAnim/shaizi3.png");
    EXPECT_EQ(image("ImageDice2")->picture(), "res/rvmj/shaiziAnim/shaizi6.png");
    EXPECT_TRUE(image("ImageDice2")->has_picture());
    // 1.9 s is just short of the two seconds, and the 0.3 s after it reaches past them.
    run_for(1.9f);
    EXPECT_TRUE(image("ImageDice1")->visible());
    EXPECT_TRUE(run_until([&] { return !image("ImageDice1")->visible() && !image("ImageDice2")->visible(); }, 0.3f));

    info->SetBase(1);
    info->SetWallCount(80);
    // Clear follows at once, while the dice still have their two seconds to run, so it has to hide
    // them itself.
    info->SetDice(1, 2);
    info->Clear();
    for (const char* name : {"TextBase", "TextLeft"}) EXPECT_FALSE(text(name)->visible()) << name;
    for (const char* name : {"ImageBaseBack", "ImageLeftBack", "ImageDice1", "ImageDice2"})
        EXPECT_FALSE(image(name)->visible()) << name;
    EXPECT_TRUE(image("ImageRoomPassBack")->visible());
    EXPECT_TRUE(text("TextRoomPass")->visible());
}

} // namespace
