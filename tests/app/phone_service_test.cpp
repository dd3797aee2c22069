// The host's phone services as another app that covers the game: the app's background path while their dialog is
// open, the scene held, and the foreground path with its return to the logon scene when the dialog closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app_helper.h"
#include "background_trips.h"
#include "core/data/global_data.h"
#include "core/platform/app_helper_jni.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "engine/platform/java_bridge.h"
#include "panel_scene.h"

namespace {

using Cause = desktop::BackgroundTrips::Cause;

class requester : public engine::Ref {
public:
    std::vector<std::string> answers;
    void on_text(std::string text) { answers.push_back(text); }
    // The pointer is read as a zero-terminated path and copied into the string, so the entry does
    // not depend on how long the caller keeps its buffer.
    void on_photo(int, void* path) { answers.emplace_back(static_cast<const char*>(path)); }
};

void ignore_payment(const char*) {}

/// Every node below `node` named `name`, in drawing order.
void collect(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out) {
    // A match is added before its own descendants are searched, and `node` itself is not tested.
    // The last entry is therefore the one drawn last, which tap_newest relies on.
    for (const auto& child : node->children()) {
        if (child->name() == name) out.push_back(child.get());
        collect(child.get(), name, out);
    }
}

// Runs a scene with three probes: a timer, a moving node and a back key listener. Each would show
// at once if the scene went on while a service dialog covers it. The helper's two callbacks pass
// the dialog's opening and closing to `trips`, which drives the app delegate.
class PhoneService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(panels.open({.temp_prefix = "wlqp-phone-service-"}));
        struct_deployment nowhere; // nothing listens: the logon scene's fetches fail at once
        nowhere.config_service = "http://127.0.0.1:1/";
        nowhere.api_base_v2 = "http://127.0.0.1:1/";
        set_deployment(nowhere);
        g_the_global_data.database.close();
        g_the_global_data.init();
        // Both flags are set after init(), so that whatever it stores there does not count: the
        // trip is timed and no return to logon is asked for.
        g_the_global_data.need_tick = 1;
        g_the_global_data.relogon_flag = 0;
        engine::java_bridge().remove_static_methods();
        desktop::install_app_helper({.browser = false,
                                     .enter_background = [this] { trips.leave(Cause::PhoneService); },
                                     .enter_foreground = [this] { trips.come_back(Cause::PhoneService); }});

        scene = engine::Scene::create();
        scene->set_name("HeldScene");
        mover = engine::Node::create();
        scene->add_child(mover.get());
        auto& d = engine::Director::instance();
        d.run_with_scene(scene);
        d.scheduler().schedule(
            mover.get(), "tick", [this](float) { ++ticks; }, 0.1f, -1, 0);
        // 1000 units in 10 seconds is 100 a second, so even a short run moves the node measurably.
        mover->run_action(engine::MoveBy::create(10, {1000, 0}));
        d.add_back_key_listener(mover.get(), [this] {
            ++back_keys;
            return true;
        });
        panels.run_for(0.5f);
        // The timer fires every 0.1 s, so half a second gives 5. The tests count on from this
        // number.
        ASSERT_EQ(ticks, 5);
    }
    void TearDown() override {
        panels.close();
        // The helper's callbacks hold `this`, so they must be gone before the fixture is
        // destroyed.
        engine::java_bridge().remove_static_methods();
        g_the_global_data.database.close();
    }

    std::vector<engine::Node*> nodes(const std::string& name) {
        std::vector<engine::Node*> out;
        // The host's dialogs live in the director's overlay and not in the running scene, which is
        // why they can work while the scene is held. Without an overlay the list is empty.
        if (engine::Node* overlay = engine::Director::instance().overlay()) collect(overlay, name, out);
        return out;
    }
    void tap_newest(const std::string& name) {
        auto found = nodes(name);
        ASSERT_FALSE(found.empty()) << name;
        // With several dialogs open, the last in drawing order is the one on top.
        panels.tap(found.back());
    }
    std::string scene_name() {
        engine::Scene* s = engine::Director::instance().running_scene();
        return s ? s->name() : "";
    }

    testing_support::PanelScene panels;
    AppDelegate app;
    // Built from `app`, so it has to be declared after it.
    desktop::BackgroundTrips trips{app};
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> mover;
    int ticks = 0, back_keys = 0;
};

TEST_F(PhoneService, ItsDialogHoldsTheSceneAndAloneRunsUntilItCloses) {
    auto& d = engine::Director::instance();
    payMoneyJNI("30", "order-1", "", "WXPay", ignore_payment);
    EXPECT_TRUE(d.scene_held());
    EXPECT_FALSE(d.animating()) << "the background path stops drawing";
    // Read when the dialog is already open, so any later difference would be movement during the
    // hold.
    const float x = mover->position().x;
    bool posted_ran = false;
    d.post([&] { posted_ran = true; }); // a reply from the network, say
    d.queue_input({engine::InputEvent::Kind::BackKey, {}, {}});
    // If the timer ran on, these 30 seconds would add about 300 ticks.
    panels.run_for(30);

    EXPECT_EQ(ticks, 5) << "timers wait";
    EXPECT_EQ(mover->position().x, x) << "actions wait";
    EXPECT_FALSE(posted_ran) << "posted functions wait";
    EXPECT_EQ(back_keys, 0) << "the scene hears no key";
    EXPECT_EQ(nodes("HostDialog").size(), 1u) << "the dialog stays open and runs";

    tap_newest("HostDialogCancel");
    EXPECT_FALSE(d.scene_held());
    EXPECT_TRUE(d.animating());
    // A single frame after the release is enough for the function that was posted during the hold.
    panels.step();
    EXPECT_TRUE(posted_ran);
    panels.run_for(0.2f);
    // Two intervals fit into the 0.2 s, so 5 becomes 7. The 30 seconds of the hold are not made up
    // for.
    EXPECT_EQ(ticks, 7);
    EXPECT_GT(mover->position().x, x);
    EXPECT_EQ(scene_name(), "HeldScene") << "30 s away keeps the scene";
}

TEST_F(PhoneService, ClosingItAfterMoreThanFiveMinutesOrWithTheReLogonFlagReturnsToTheLogonScene) {
    auto r = engine::make_ref<requester>();
    // `untimed` clears need_tick and `relogon` sets the re-logon flag before the service opens;
    // `scene` is the one expected after the return. The share is away for just one second, so only
    // its flag can lead it to the logon scene.
    struct row {
        const char* service;
        std::function<void()> open;
        const char* button;
        double away_ms;
        bool untimed, relogon;
        const char* scene;
    };
    // The two payment rows differ by one millisecond: 300001 leads to the logon scene, while
    // 300000 keeps the held one.
    const row rows[] = {
        {"payment",
         [] { payMoneyJNI("30", "o", "", "WXPay", ignore_payment); },
         "HostDialogOk",
         300001,
         false,
         false,
         "LogonScene"},
        {"payment",
         [] { payMoneyJNI("30", "o", "", "WXPay", ignore_payment); },
         "HostDialogOk",
         300000,
         false,
         false,
         "HeldScene"},
        {"invite",
         [&] { class_tools::wx_invite("t", "d", "u", "p", r.get(), &requester::on_text); },
         "HostDialogCancel",
         400000,
         false,
         false,
         "LogonScene"},
        // The logon layer and the settings clear the flag before they leave for WeChat: that trip is not timed.
        {"login",
         [&] { class_tools::login_3rd("weixin", "", "", r.get(), &requester::on_text); },
         "HostDialogCancel",
         600000,
         true,
         false,
         "HeldScene"},
        {"gallery",
         [&] { class_tools::open_gallery(r.get(), &requester::on_photo); },
         "HostDialogCancel",
         600000,
         true,
         false,
         "HeldScene"},
        // A share for a reward sets the re-logon flag: the return always passes the logon scene.
        {"share",
         [&] { class_tools::wx_share_url("t", "", "u", "p", r.get(), &requester::on_text); },
         "HostDialogOk",
         1000,
         false,
         true,
         "LogonScene"},
    };
    auto& d = engine::Director::instance();
    for (const row& c : rows) {
        // A row that ended in the logon scene leaves it running. The fixture's own reference keeps
        // the held scene alive meanwhile, so it can be put back, and the step lets the change take
        // effect.
        if (scene_name() != "HeldScene") {
            d.replace_scene(scene);
            panels.step();
        }
        ASSERT_EQ(scene_name(), "HeldScene");
        // Set anew for each row before the service opens, because the return changes both values.
        g_the_global_data.need_tick = c.untimed ? 0 : 1;
        g_the_global_data.relogon_flag = c.relogon ? 1 : 0;
        c.open();
        panels.run_for(0.1f);
        // The clock jumps while the dialog is open, between the way to the background and the way
        // back, so the whole span counts as time away.
        d.clock().advance(c.away_ms);
        tap_newest(c.button);
        panels.step();
        EXPECT_EQ(scene_name(), c.scene) << c.service << " away " << c.away_ms << " ms";
        EXPECT_EQ(g_the_global_data.need_tick, 1) << c.service << ": the return re-arms the timing";
        EXPECT_EQ(g_the_global_data.relogon_flag, 0) << c.service;
        // What the logon scene said on its way in (no server here) is answered.
        for (int i = 0; i < 5 && !nodes("HostDialogOk").empty(); ++i) tap_newest("HostDialogOk");
    }
}

TEST(BackgroundTrips, TheAppLeavesOnTheFirstCauseAndComesBackAfterTheLast) {
    // Records the two calls in order, so that a repeated or missing one shows in the comparison.
    struct app_calls final : engine::Application {
        std::vector<std::string> calls;
        bool did_finish_launching() override { return true; }
        void did_enter_background() override { calls.push_back("background"); }
        void will_enter_foreground() override { calls.push_back("foreground"); }
    } recorder;
    auto& d = engine::Director::instance();
    // The director is shared by the whole program. It is reset here and at the end, so that a held
    // scene passes neither into this test nor out of it.
    d.reset();
    desktop::BackgroundTrips trips(recorder);
    trips.leave(Cause::Window);
    // Window does not add up: the single come_back(Cause::Window) below ends both of these.
    trips.leave(Cause::Window); // minimised twice
    trips.leave(Cause::PhoneService);
    EXPECT_TRUE(d.scene_held());
    trips.come_back(Cause::Window);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background"})) << "the dialog still covers the app";
    // Phone services are counted, unlike the window: with two open, the first come_back leaves one
    // and the scene stays held, and only the second releases it.
    trips.leave(Cause::PhoneService); // a second service over the first
    trips.come_back(Cause::PhoneService);
    EXPECT_TRUE(d.scene_held());
    trips.come_back(Cause::PhoneService);
    EXPECT_FALSE(d.scene_held());
    // Returns without a matching leave must change nothing, neither calling the app again nor
    // spoiling the state for the next trip.
    trips.come_back(Cause::PhoneService); // nothing was open
    trips.come_back(Cause::Driver);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background", "foreground"}));
    d.reset();
}

} // namespace
