/*
 * Drives the director step by step and checks what runs in a step, in which order, and what waits.
 * Callbacks append to a log or raise a counter, and the test compares that with the expected
 * sequence after a known number of steps. A step stands for 10 ms, so intervals and action lengths
 * translate directly into step counts. The last test holds the scene and shows which work goes on
 * under an overlay and which is kept until release.
 */
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/ui/widget.h"
#include "engine_fixture.h"

using namespace engine;

using StepTest = EngineTest;

TEST_F(StepTest, OneStepRunsInputPostedTimersActionsThenTheSceneChange) {
    std::vector<std::string> order;
    auto node = Node::create();
    scene->add_child(node.get());
    node->schedule([&](float) { order.push_back("timer"); }, 0, "t");
    node->run_action(CallFunc::create([&] { order.push_back("action"); }));
    // Registered last but expected first, so the order in the log comes from the step and not from
    // the order of registration. The scene change asked for in here waits for the end of the step:
    // the old scene's timer and action still run after it.
    director().post([&] {
        order.push_back("posted");
        auto next = Scene::create();
        next->set_name("next");
        director().replace_scene(next);
    });
    steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer", "action"}));
    ASSERT_NE(director().running_scene(), nullptr);
    EXPECT_EQ(director().running_scene()->name(), "next"); // complete before the next step's timers
}

TEST_F(StepTest, PostedFunctionsRunInPostingOrderEvenFromOtherThreads) {
    std::vector<int> seen;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) director().post([&seen, i] { seen.push_back(i); });
    });
    // Joining first puts all 100 functions in the queue before the step. They run inside steps(1),
    // so the thread itself never touches the vector and it needs no lock.
    t.join();
    steps(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST_F(StepTest, TimerFiresOnItsIntervalAndReschedulingKeepsOneTimerAndItsPhase) {
    auto node = Node::create();
    scene->add_child(node.get());
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 0.05f, "k");
    steps(3); // 30 ms into a 50 ms interval
    // The same key replaces the callback but keeps the 30 ms already counted. Two more steps reach
    // 50 ms and fire b; a restarted interval would not fire until 80 ms and b would still be 0.
    node->schedule([&](float) { ++b; }, 0.05f, "k");
    steps(2); // 50 ms: the kept phase fires now
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    steps(5);
    EXPECT_EQ(b, 2);
}

TEST_F(StepTest, TimersAndActionsPauseWhileTheNodeIsNotRunningAndDieWithIt) {
    auto node = Node::create();
    int fired = 0;
    // Interval 0 fires once per step. The three steps before the node joins the scene are not made
    // up later: two steps after joining give exactly 2, not 5.
    node->schedule([&](float) { ++fired; }, 0, "k");
    steps(3);
    EXPECT_EQ(fired, 0); // not in a running scene
    scene->add_child(node.get());
    steps(2);
    EXPECT_EQ(fired, 2);
    node->remove_from_parent();
    node.reset(); // destroyed: its timer is never called again
    steps(3);
    EXPECT_EQ(fired, 2);
}

TEST_F(StepTest, ChildAddedToARunningParentEntersAtOnceEvenHidden) {
    struct Probe : Node {
        int entered = 0;
        void on_enter() override {
            Node::on_enter();
            ++entered;
        }
    };
    auto probe = RefPtr<Probe>::adopt(new Probe);
    probe->set_visible(false);
    // No step follows before the checks, so on_enter has to run inside add_child itself.
    scene->add_child(probe.get());
    EXPECT_EQ(probe->entered, 1);
    EXPECT_TRUE(probe->running());
}

TEST_F(StepTest, TheOldSceneExitsBeforeTheNewOneEntersAndTransitionFinishedFiresAtOnce) {
    std::vector<std::string> log;
    // A local struct cannot capture the test's vector, so each scene carries a pointer to it.
    // make() sets the pointer before the scene reaches the director, because the callbacks use it
    // without a null check.
    struct Logged : Scene {
        std::vector<std::string>* log = nullptr;
        std::string tag;
        void on_enter() override {
            Scene::on_enter();
            log->push_back(tag + ".enter");
        }
        void on_exit() override {
            Scene::on_exit();
            log->push_back(tag + ".exit");
        }
        void on_enter_transition_did_finish() override {
            Scene::on_enter_transition_did_finish();
            log->push_back(tag + ".finished");
        }
    };
    auto make = [&](const char* tag) {
        auto s = RefPtr<Logged>::adopt(new Logged);
        s->init();
        s->log = &log;
        s->tag = tag;
        return s;
    };
    director().replace_scene(make("a"));
    steps(1);
    log.clear();
    // No building time is negative, so a value of 0 or more afterwards proves that this scene
    // change wrote a new one.
    director().set_scene_build_ms(-1);
    director().replace_scene(make("b"));
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.enter", "b.finished"}));
    EXPECT_GE(director().scene_build_ms(), 0); // each new scene's building is the one reported
    log.clear();
    director().set_scene_build_ms(-1);
    director().replace_scene(make("c"), {TransitionKind::SlideFromRight, 0.4f});
    // One step into the 0.4 s slide, b has left and c has entered, but c's finish is still to
    // come. The 40 steps below add 400 ms and carry the slide to its end.
    steps(1);
    EXPECT_GE(director().scene_build_ms(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b.exit", "c.enter"}));
    steps(40);
    EXPECT_EQ(log.back(), "c.finished");
    EXPECT_EQ(director().running_scene()->position(), (Vec2{0, 0}));
    director().reset(); // the scenes log into this test's vector
}

TEST_F(StepTest, AdvanceRunsOneStepPerTenMillisecondsOfTheClock) {
    int fired = 0;
    auto node = Node::create();
    scene->add_child(node.get());
    node->schedule([&](float) { ++fired; }, 0, "k");
    director().advance(); // the first step happens at once
    director().clock().advance(95);
    director().advance();
    // One step at once plus nine whole steps from the 95 ms; the remaining 5 ms are too short for
    // another.
    EXPECT_EQ(fired, 10);
}

TEST_F(StepTest, NothingIsDrawnWhileNothingChanges) {
    auto node = Node::create();
    scene->add_child(node.get());
    steps(1);
    // Without a renderer draw() does not clear the flag; what matters is that steps alone never set it.
    struct Flag {
        static bool dirty() { return Director::instance().dirty(); }
    };
    director().draw(true);
    bool before = Flag::dirty();
    steps(10);
    EXPECT_EQ(Flag::dirty(), before);
    node->set_position(5, 5);
    EXPECT_TRUE(Flag::dirty());
}

// Taps, timers, actions, posted functions and a scene change are all set going under a hold, then
// released in two stages. The log shows that the overlay and post_host carry on while the rest
// waits.
TEST_F(StepTest, AHeldSceneStandsStillWhileTheOverlayRunsAndTakesTheTouches) {
    std::vector<std::string> log;
    auto in_scene = Widget::create();
    in_scene->set_content_size({1920, 1080});
    in_scene->set_touch_enabled(true);
    in_scene->set_click_callback([&](Ref*) { log.push_back("scene tap"); });
    scene->add_child(in_scene.get());
    in_scene->schedule([&](float) { log.push_back("scene timer"); }, 0, "t");
    director().set_overlay(Node::create());
    auto dialog = Widget::create();
    dialog->set_content_size({400, 400});
    dialog->set_touch_enabled(true);
    dialog->set_click_callback([&](Ref*) { log.push_back("dialog tap"); });
    director().overlay()->add_child(dialog.get());
    dialog->schedule([&](float) { log.push_back("dialog timer"); }, 0, "t");
    dialog->run_action(MoveBy::create(0.02f, {10, 0}));
    // The same move as the dialog's. It takes two steps, so after three the dialog stands at x 10
    // while the held widget is still at 0.
    in_scene->run_action(MoveBy::create(0.02f, {10, 0}));

    director().hold_scene(true);
    director().post([&] {
        log.push_back("posted 1");
        director().hold_scene(true); // held again from inside: the next one still waits
    });
    director().post([&] { log.push_back("posted 2"); });
    director().post_host([&] { log.push_back("host"); });
    auto next = Scene::create();
    next->set_name("next");
    director().replace_scene(next);
    const Vec2 p = director().view()->to_window({200, 200}); // over both: the dialog's
    director().queue_input({InputEvent::Kind::TouchBegan, p, {}});
    director().queue_input({InputEvent::Kind::TouchEnded, p, {}});
    const Vec2 off_dialog = director().view()->to_window({1000, 800}); // over the scene alone
    // This tap meets only the held scene's widget. It is dropped, not kept: "scene tap" appears in
    // no log, not even after the release.
    director().queue_input({InputEvent::Kind::TouchBegan, off_dialog, {}});
    director().queue_input({InputEvent::Kind::TouchEnded, off_dialog, {}});
    steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog tap", "host", "dialog timer", "dialog timer", "dialog timer"}));
    EXPECT_FLOAT_EQ(dialog->position().x, 10);
    EXPECT_FLOAT_EQ(in_scene->position().x, 0);
    EXPECT_EQ(director().running_scene(), scene.get()) << "the scene change waits";

    log.clear();
    // Posted 1 runs first and holds the scene again in the same step, so posted 2, the scene's
    // timer and the scene change go on waiting.
    director().hold_scene(false);
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"posted 1", "dialog timer"})) << "posted 1 held the scene again";
    EXPECT_EQ(director().running_scene(), scene.get());
    log.clear();
    // Nothing renews the hold this time. Posted 2 and the old scene's timer run, and the change to
    // "next" completes at the end of that step.
    director().hold_scene(false);
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"posted 2", "scene timer", "dialog timer"}));
    EXPECT_EQ(director().running_scene()->name(), "next");
}
