#pragma once
// The desktop's AppHelper: fills the Java bridge's table with the methods that the phone's Java part provides.
// Its dialogs are drawn over the scene by HostDialogs; each answer goes back through the native callback of its
// kind, on the engine thread. Login, share and payment say that they are simulated.
#include <functional>
#include <string>
#include <vector>

namespace desktop {

/// The WeChat authorisation code that the simulated login hands out for "示例授权码".
inline constexpr const char* kSampleWeChatCode = "wx-sample-code";

struct AppHelperSettings {
    /// The launch link (--link), handed out once.
    std::string link;
    /// Whether web addresses may go to the system's browser (not while driven).
    bool browser = true;
    /// The app's trip to the background and back while the dialog of a phone service (WeChat, payment, camera,
    /// gallery, sharing) covers it as another app would; the answer arrives after the return.
    std::function<void()> enter_background;
    std::function<void()> enter_foreground;
    /// Starts a program without a shell; the default uses posix_spawn. False when it did not start.
    std::function<bool(const std::vector<std::string>& argv)> spawn;
};

/// Fills the table (replacing what a previous call filled). Engine thread, after SDL has started.
void install_app_helper(AppHelperSettings settings);

/// The static methods that install_app_helper fills, as "Class.method(signature)".
std::vector<std::string> app_helper_methods();

} // namespace desktop
