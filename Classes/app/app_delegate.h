#pragma once
// The launch handler: the one object the engine creates for the app. It registers every scene and shared panel,
// sets up the surface, the design size and the frame rate, starts the logon scene, and decides on each return
// from the background whether the player must log on again.
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/view.h"

/// The app's title, shown on the window.
inline constexpr const char* kAppTitle = "望岚棋牌";

/// The design policy for a visible area: fixed height from 16:9 (1.7777778) up, fixed width below.
engine::ResolutionPolicy design_policy_for(float visible_width, float visible_height);

/// Whether a return to the foreground goes back to the logon scene: a remembered time (above 0) more than
/// 300000 ms ago, or else the re-logon flag.
bool must_return_to_logon(long long remembered_ms, long long now_ms, bool relogon_flag);

class AppDelegate final : public engine::Application {
public:
    /// Registers every scene and shared panel (app/composition.h).
    AppDelegate();
    ~AppDelegate() override;

    engine::SurfaceAttributes surface_attributes() override;
    bool did_finish_launching() override;
    void did_enter_background() override;
    void will_enter_foreground() override;

    long long background_time() const { return background_time_; }

private:
    long long background_time_ = 0;
};
