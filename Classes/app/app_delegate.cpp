/*
 * Carries the app through launch, background and foreground. The constructor registers the scene
 * makers before launching asks the router for the logon scene. Going to the background stores a
 * timestamp, and coming back compares it with the current time to choose between resuming and a
 * fresh logon. That choice and the design policy are free functions of their arguments alone.
 */
#include "app/app_delegate.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "app/composition.h"
#include "core/clients/game_lobby.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "ui/scene_router.h"

namespace {
// 300000 ms is five minutes.
constexpr long long kLogonAgainAfterMs = 300000;
constexpr float kWideRatio = 1.7777778f;

/// Wall-clock milliseconds as the engine's clock runs them: a test may speed that clock up or set it.
long long now_ms() {
    using namespace std::chrono;
    const double clock = engine::Director::instance().clock().now_ms();
    // Set once, on the first call: system time minus engine clock. If the first call sees clock
    // 5000, the base is the epoch time 5000 ms earlier, and a later clock of 65000 gives exactly
    // 60000 more. Later changes to the system time therefore have no effect.
    static const long long epoch_at_clock_zero =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() - std::llround(clock);
    return epoch_at_clock_zero + std::llround(clock);
}
} // namespace

engine::ResolutionPolicy design_policy_for(float visible_width, float visible_height) {
    // Keeps the division below from a zero or negative height.
    if (visible_height <= 0) return engine::ResolutionPolicy::FixedHeight;
    // 1280x720 reaches the ratio and fixes the height; 1024x768 gives 1.33 and fixes the width.
    return visible_width / visible_height >= kWideRatio ? engine::ResolutionPolicy::FixedHeight
                                                        : engine::ResolutionPolicy::FixedWidth;
}

bool must_return_to_logon(long long remembered_ms, long long now, bool relogon_flag) {
    // The comparison is strict: 300000 ms away still resumes, 300001 does not. A remembered time
    // of 0 means none was taken, which leaves the decision to the flag.
    if (remembered_ms > 0 && now - remembered_ms > kLogonAgainAfterMs) return true;
    return relogon_flag;
}

AppDelegate::AppDelegate() { app::register_scenes_and_panels(); }

AppDelegate::~AppDelegate() { engine::Director::instance().audio().end(); }

engine::SurfaceAttributes AppDelegate::surface_attributes() { return {8, 8, 8, 8, 24, 8}; }

bool AppDelegate::did_finish_launching() {
    auto& director = engine::Director::instance();
    if (!director.view()) {
        // The host opens the window at the size the player asked for; without a host, the default window.
        director.set_view(std::make_unique<engine::View>(kAppTitle, engine::Size{1280, 720}));
    }
    engine::View* view = director.view();
    engine::Size frame = view->frame_size();
    view->set_design_resolution({1920, 1080}, design_policy_for(frame.width, frame.height));
    // 0.025 s a frame is 40 frames a second.
    director.set_frame_interval(0.025);
    director.run_with_scene(ui::make_logon_scene());
    return true;
}

void AppDelegate::did_enter_background() {
    auto& director = engine::Director::instance();
    director.stop_animation();
    director.audio().pause_music();
    director.audio().pause_all_effects();
    // With need_tick at 0 this stores 0, which switches off the time limit for this absence.
    background_time_ = g_the_global_data.need_tick ? now_ms() : 0;
    engine::log("applicationDidEnterBackground need_tick=%d, time=%lld", g_the_global_data.need_tick, background_time_);
}

void AppDelegate::will_enter_foreground() {
    auto& director = engine::Director::instance();
    director.start_animation();
    director.audio().resume_music();
    director.audio().resume_all_effects();
    engine::log("applicationWillEnterForeground scene=%d, time=%lld, relogon=%d",
                g_the_global_data.get_curr_scene(),
                background_time_,
                g_the_global_data.relogon_flag);
    // Turned on again at each return, so an exemption covers one absence unless it is set anew.
    g_the_global_data.need_tick = 1;
    if (must_return_to_logon(background_time_, now_ms(), g_the_global_data.relogon_flag != 0)) {
        // Cleared before the logon scene opens, so one request causes one return to logon; both
        // connections are closed first as well.
        g_the_global_data.relogon_flag = 0;
        g_the_game_lobby.socket().socket_close();
        g_the_game_room.close_room();
        ui::open_logon_scene({});
    }
    background_time_ = 0;
}
