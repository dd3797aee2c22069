// How long the host may sleep between two calls of advance: as long as nothing that is seen or heard is late.
#include <vector>

#include "engine/actions/action.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class WaitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->add_child(node.get());
    }
    RefPtr<Node> node;
};

} // namespace

TEST_F(WaitTest, AtRestPollersWaitTogether) {
    int polls = 0;
    node->schedule([&](float) { ++polls; }, 0.01f, "pump");
    const double wait = director().advance();
    EXPECT_DOUBLE_EQ(wait, Director::kRestWaitMs);
    director().clock().advance(wait);
    director().advance();
    EXPECT_EQ(polls, 11); // each step still ran, together
}

TEST_F(WaitTest, ATimerWakesTheHostOnTheStepItFires) {
    bool fired = false;
    node->schedule([&](float) { fired = true; }, 0.07f, "once");
    const double wait = director().advance(); // the step at 0 ms
    EXPECT_DOUBLE_EQ(wait, 60.0);             // its 7th step
    director().clock().advance(wait - 10);
    director().advance();
    EXPECT_FALSE(fired);
    director().clock().advance(10);
    director().advance();
    EXPECT_TRUE(fired);
}

TEST_F(WaitTest, ARunningActionWakesTheHostForEachFrameNotEachStep) {
    node->run_action(MoveBy::create(1.0f, {100, 0}));
    const double wait = director().advance();
    EXPECT_GT(wait, Director::kStepMs);
    EXPECT_LE(wait, director().frame_interval() * 1000.0);
}

// A panel's timer at the frame interval (a list built row by row) while the marquee runs: it fires with the frame's
// steps instead of waking the host once more between two frames, and on its own step all the same.
TEST_F(WaitTest, ATimerDueBetweenTwoFramesRunsWithTheFramesSteps) {
    node->run_action(MoveBy::create(1.0f, {100, 0}));
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.02f, "rows");
    const double wait = director().advance(); // the step at 0 ms
    EXPECT_GT(wait, 20.0);                    // not its step at 20 ms
    EXPECT_LE(wait, director().frame_interval() * 1000.0);
    director().clock().advance(wait);
    director().advance();
    EXPECT_EQ(fired, 1); // on the step at 20 ms, in this batch
}

TEST_F(WaitTest, PostedWorkAndInputRunOnTheNextStep) {
    director().advance();
    director().post([] {});
    EXPECT_DOUBLE_EQ(director().wait_ms(), Director::kStepMs);
    director().clock().advance(10);
    director().advance();
    director().queue_input({InputEvent::Kind::BackKey, {}, {}});
    EXPECT_DOUBLE_EQ(director().wait_ms(), Director::kStepMs);
}

TEST_F(WaitTest, APausedNodesTimersAndActionsDoNotWakeTheHost) {
    auto parked = Node::create(); // never added: not running
    parked->schedule([](float) {}, 0.02f, "t");
    parked->run_action(MoveBy::create(1.0f, {100, 0}));
    EXPECT_DOUBLE_EQ(director().advance(), Director::kRestWaitMs);
}
