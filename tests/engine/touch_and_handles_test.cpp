/*
 * Feeds touches and typing into the director's input queue and checks which widget reacts, then
 * checks handles, posted calls and notifications whose objects go away. Queued events take effect
 * when the test steps the engine, so each check comes after a step. Touch positions are given in
 * design units and turned into window pixels first. Most outcomes are read from a log that the
 * callbacks append to, which shows order as well as count.
 */
#include "engine/scene/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text_field.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class TouchTest : public EngineTest {
protected:
    // A 100×100 widget at design (x, y) bottom-left, recording its clicks.
    RefPtr<Widget> widget(Node* parent, float x, float y, std::vector<std::string>* log, const std::string& name) {
        auto w = Widget::create();
        w->set_content_size({100, 100});
        w->set_position(x, y);
        w->set_touch_enabled(true);
        w->set_name(name);
        // The name is copied but the log is kept as a bare pointer, so the log must outlive every
        // tap on the widget.
        w->set_click_callback([log, name](Ref*) { log->push_back(name); });
        parent->add_child(w.get());
        return w;
    }
    // Taps at design coordinates through the window-pixel road of the host.
    void tap(float x, float y) {
        Vec2 p = director().view()->to_window({x, y});
        // Both events wait in the queue and are handled within the one step below.
        director().queue_input({InputEvent::Kind::TouchBegan, p, {}});
        director().queue_input({InputEvent::Kind::TouchEnded, p, {}});
        steps(1);
    }
};

} // namespace

TEST_F(TouchTest, TheTopmostTouchEnabledWidgetSwallowsTheTouch) {
    std::vector<std::string> log;
    auto below = widget(scene.get(), 0, 0, &log, "below");
    // The widgets overlap from 50 to 100 on both axes: (75, 75) lies in both, (25, 25) in `below`
    // alone.
    auto above = widget(scene.get(), 50, 50, &log, "above");
    tap(75, 75);
    tap(25, 25);
    EXPECT_EQ(log, (std::vector<std::string>{"above", "below"}));
    // A higher z wins over document order; a widget that does not take touches lets them through.
    below->set_local_z(5);
    tap(75, 75);
    // 9 beats the other's 5, so if the next tap still reaches `below`, it is the switched-off
    // touch that lets it through.
    above->set_local_z(9);
    above->set_touch_enabled(false);
    tap(75, 75);
    EXPECT_EQ(log, (std::vector<std::string>{"above", "below", "below", "below"}));
}

TEST_F(TouchTest, HiddenDisabledAndClippedAwayWidgetsTakeNoTouch) {
    std::vector<std::string> log;
    auto panel = Node::create();
    scene->add_child(panel.get());
    auto w = widget(panel.get(), 0, 0, &log, "w");
    panel->set_visible(false);
    tap(50, 50);
    // Each obstacle is lifted before the next is set up, so every tap has a single reason to miss.
    panel->set_visible(true);
    w->set_enabled(false);
    tap(50, 50);
    w->set_enabled(true);
    panel->set_content_size({40, 40});
    panel->set_clips_children(true);
    tap(60, 60); // inside the widget, outside its clipping parent
    EXPECT_TRUE(log.empty());
    // Shows that the widget can still be clicked, so the empty log was not due to a broken setup.
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"w"}));
}

TEST_F(TouchTest, AWidgetMayRemoveAndDestroyItselfInsideItsClickHandler) {
    auto w = Widget::create();
    w->set_content_size({100, 100});
    w->set_touch_enabled(true);
    WeakPtr<Widget> weak(w.get());
    Widget* raw = w.get();
    int clicks = 0;
    // Captures the bare pointer: an owning handle inside the widget's own callback would keep the
    // widget alive for good.
    w->set_click_callback([&, raw](Ref*) {
        ++clicks;
        raw->remove_from_parent();
    });
    scene->add_child(w.get());
    // Leaves the scene as the owner, so the removal in the handler is what lets the widget die.
    w.reset();
    tap(50, 50);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(weak.alive());
    tap(50, 50); // nothing left to touch, nothing crashes
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, ADragThatLeavesTheButtonDoesNotClick) {
    std::vector<std::string> log;
    widget(scene.get(), 0, 0, &log, "b");
    director().queue_input({InputEvent::Kind::TouchBegan, director().view()->to_window({50, 50}), {}});
    director().queue_input({InputEvent::Kind::TouchMoved, director().view()->to_window({500, 500}), {}});
    // The release is outside too; the widget covers 0 to 100.
    director().queue_input({InputEvent::Kind::TouchEnded, director().view()->to_window({500, 500}), {}});
    steps(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, SelectingACheckBoxFromCodeFiresNoEventButATapDoes) {
    auto box = CheckBox::create();
    box->set_content_size({100, 100});
    box->set_position(50, 50);
    std::vector<int> events;
    box->set_event_callback([&](Ref*, int e) { events.push_back(e); });
    scene->add_child(box.get());
    box->set_selected(true);
    EXPECT_TRUE(events.empty());
    // The box is selected by now, so the tap turns it off and the one event is Unselected.
    tap(50, 50);
    EXPECT_FALSE(box->selected());
    EXPECT_EQ(events, (std::vector<int>{CheckBox::Unselected}));
}

TEST_F(TouchTest, TypingGoesToTheTappedFieldAndAPasswordIsMasked) {
    auto field = TextField::create("输入密码", 30);
    field->set_content_size({400, 80});
    field->set_position(300, 300);
    field->set_password(true);
    field->set_max_length(6);
    scene->add_child(field.get());
    tap(300, 300);
    ASSERT_TRUE(field->attached());
    director().queue_input({InputEvent::Kind::TextInput, {}, "abc密码123"});
    // Eight characters were typed and the limit keeps six, "abc密码1"; the erase takes the last,
    // leaving five and so five dots. The limit counts characters, not bytes.
    director().queue_input({InputEvent::Kind::Erase, {}, {}});
    steps(1);
    EXPECT_EQ(field->string_value(), "abc密码");
    EXPECT_EQ(field->display_text(), "•••••");
}

TEST(WeakHandle, ExpiresWithItsObject) {
    auto n = Node::create();
    WeakPtr<Node> w(n.get());
    EXPECT_EQ(w.get(), n.get());
    n.reset();
    EXPECT_EQ(w.get(), nullptr);
}

TEST_F(EngineTest, PostToATargetSkipsItWhenItWasDestroyed) {
    auto n = Node::create();
    int calls = 0;
    director().post_to<Node>(n.get(), [&](Node*) { ++calls; });
    // The node dies after the call is queued and before the step that would run it.
    n.reset();
    steps(1);
    EXPECT_EQ(calls, 0);
}

TEST(Notifications, AreSynchronousReentrantAndSkipRemovedOrDeadListeners) {
    NotificationCenter nc;
    auto a = Node::create(), b = Node::create(), c = Node::create();
    std::vector<std::string> log;
    nc.add_observer(a.get(), "M", [&](void*) {
        log.push_back("a");
        nc.remove_observer(b.get(), "M"); // removed during delivery: not called afterwards
        nc.add_observer(c.get(), "M", [&](void*) { log.push_back("c"); }); // hears only the next one
        // True in the first call alone; without this guard every delivery to `a` would post again
        // without end.
        if (log.size() == 1) nc.post("M");                                 // re-entrant
    });
    nc.add_observer(b.get(), "M", [&](void*) { log.push_back("b"); });
    nc.post("M");
    // The outer post calls `a`, whose nested post calls `a` again and then `c`; back in the outer
    // one, `b` is gone and `c` came too late.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c"}));
    log.clear();
    a.reset();
    nc.post("M");
    // `a` ran twice and so registered `c` twice; both registrations are called, while the dead `a`
    // is skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "c"}));
}
