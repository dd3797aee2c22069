/*
 * Answers the game's Java calls on a desktop: install_app_helper registers one handler for each
 * static method, and the Java bridge runs it when the game makes the call. Handlers that only need
 * a value return it at once. Those that need the player's decision open a dialog and return, and
 * the button pressed later sends the result through a native callback. The handlers share one
 * State, which they look up when they run, so the install has to come before the first call.
 */
#include "app_helper.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

#include "app_helper_device.h"
#include "app_helper_link.h"
#include "app_helper_open.h"
#include "app_helper_photo.h"
#include "core/platform/app_helper_jni.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "host_dialogs.h"

namespace desktop {
namespace {

using engine::JavaValue;
using Args = std::vector<JavaValue>;

constexpr const char* kString = "Ljava/lang/String;";
constexpr float kBatteryReportSeconds = 10;

// One instance serves the whole process, and each install refills it. The PhotoDrop is kept from
// one install to the next, while the battery node is replaced.
struct State {
    AppHelperSettings settings;
    LaunchLink link;
    bool host_handed_out = false, param_handed_out = false;
    std::unique_ptr<PhotoDrop> drop;
    // Empty means that there is no program to open web addresses with; they are then shown in a
    // dialog.
    std::string xdg_open;
    std::string device_id;
    engine::RefPtr<engine::Node> battery_timer;
    std::vector<std::string> methods; // "Class.method(signature)", as filled
};

// Built on first use, so it does not depend on the order in which static objects of other sources
// are set up.
State& state() {
    static State s;
    return s;
}

/// The bridge has checked the arguments against the signature, so each String argument is there.
const std::string& text(const Args& args, std::size_t i) { return std::get<std::string>(args[i]); }

void answer(const char* native, const std::string& text) {
    engine::java_bridge().call_native(kAppHelperClass, native, text);
}

// A button and its action; the action may be empty, as in show(), where pressing the button has
// nothing more to do.
struct Choice {
    std::string caption;
    std::function<void()> chosen;
};

void ask(const std::string& title, const std::string& message, std::vector<Choice> choices) {
    std::vector<HostDialogs::Button> buttons;
    for (Choice& c : choices) buttons.push_back({std::move(c.caption), std::move(c.chosen)});
    host_dialogs().open(title, message, std::move(buttons));
}

void show(const std::string& title, const std::string& message) { ask(title, message, {{"确定", nullptr}}); }

/// A phone service's dialog: another app covers the game while it is open (the app is in the background and its
/// scene held), and closing it brings the app back before the answer arrives.
void ask_other_app(const std::string& title, const std::string& message, std::vector<Choice> choices) {
    // Whichever button is pressed, cancel included, has to bring the app back, so each action is
    // wrapped. The settings are read when the button is pressed, not copied when the dialog opens.
    for (Choice& c : choices) {
        c.chosen = [chosen = std::move(c.chosen)] {
            const AppHelperSettings& settings = state().settings;
            if (settings.enter_foreground) settings.enter_foreground();
            if (chosen) chosen();
        };
    }
    const AppHelperSettings& settings = state().settings;
    if (settings.enter_background) settings.enter_background();
    ask(title, message, std::move(choices));
}

/// Renames a button of the newest dialogs found by its caption (HostDialogs names all but the first
/// "HostDialogCancel").
void rename_button(engine::Node* node, const std::string& caption, const std::string& name) {
    // Also covers a director that has no overlay yet. The search visits the whole tree and does
    // not stop at a match; a button that already has another name is left alone.
    if (!node) return;
    for (const auto& child : node->children()) {
        auto* button = dynamic_cast<engine::Button*>(child.get());
        if (button && button->name() == "HostDialogCancel" && button->title_text() == caption) button->set_name(name);
        rename_button(child.get(), caption, name);
    }
}

void register_method(const char* class_name, const std::string& method, const std::string& signature,
                     engine::JavaBridge::StaticMethod fn) {
    // A method that the bridge refuses is left out of the list, so app_helper_methods() names just
    // the accepted ones.
    if (!engine::java_bridge().register_static_method(class_name, method, signature, std::move(fn))) return;
    std::string short_class = class_name;
    // Keeps what follows the last slash: "a/b/Name" becomes "Name". Without a slash, rfind gives
    // npos, npos + 1 wraps to 0 and nothing is erased.
    short_class.erase(0, short_class.rfind('/') + 1);
    state().methods.push_back(short_class + "." + method + signature);
}

// Builds a JNI signature whose parameters are all Strings: signature(2, "V") gives
// "(Ljava/lang/String;Ljava/lang/String;)V". Methods with other parameter types, such as
// showDialogEx, spell theirs out.
std::string signature(int strings, const char* result) {
    std::string s = "(";
    for (int i = 0; i < strings; ++i) s += kString;
    return s + ")" + result;
}

// Sends the level as a fraction with two decimals, not as a percentage: 87 percent goes out as
// "0.87", a full battery as "1.00".
void report_battery() {
    char level[16];
    std::snprintf(level, sizeof level, "%.2f", static_cast<double>(battery_level()));
    answer("nativeDLCallBack", level);
}

void start_battery_reports() {
    auto& director = engine::Director::instance();
    if (!director.overlay()) director.set_overlay(engine::Node::create());
    State& s = state();
    // After a repeated install the old node must leave the overlay, or two timers would stand
    // there side by side.
    if (s.battery_timer) s.battery_timer->remove_from_parent();
    s.battery_timer = engine::Node::create();
    s.battery_timer->set_name("AppHelperBattery");
    // The node only carries the timer and has nothing to draw.
    s.battery_timer->set_visible(false);
    director.overlay()->add_child(s.battery_timer.get());
    director.scheduler().schedule(
        s.battery_timer.get(), "battery", [](float) { report_battery(); }, kBatteryReportSeconds, -1, 0);
    // The first level goes out right away, without relying on the schedule for it.
    report_battery();
}

// The simulated services.

void dialog(const Args& a) {
    const std::string& title = text(a, 0);
    const std::string& message = text(a, 1);
    std::vector<Choice> choices = {{"确定", [] { answer("nativeDialogCallBack", "ok"); }}};
    // Only the value 1 adds the cancel button; any other value leaves a dialog that can only
    // answer "ok".
    if (std::get<int>(a[2]) == 1) choices.push_back({"取消", [] { answer("nativeDialogCallBack", "cancel"); }});
    ask(title, message, std::move(choices));
}

void photo(const char* title, const char* native) {
    State& s = state();
    // Drops any picture left from before, so that the dialog starts without one.
    if (s.drop) s.drop->forget();
    // The button actions run after this function has returned, so they hold their own copy of the
    // name and not the caller's pointer.
    std::string native_name = native;
    ask_other_app(title,
                  "这台电脑上没有相机和相册。\n把一张图片拖到窗口上，再点“使用图片”；没有拖入图片时使用一张示例图片。",
                  {{"使用图片",
                    [native_name] {
                        State& st = state();
                        std::string source = st.drop ? st.drop->take() : std::string();
                        // The path is fixed, so each new picture is stored in the same place as
                        // the last.
                        std::string target = engine::Director::instance().files().writable_path() + "face/temp.jpg";
                        std::string error;
                        if (store_picture(source, target, error)) {
                            engine::log("AppHelper: picture %s stored as %s",
                                        source.empty() ? "(sample)" : source.c_str(),
                                        target.c_str());
                            answer(native_name.c_str(), "ok");
                        } else {
                            engine::log("AppHelper: %s", error.c_str());
                            // A failed store still gets an answer, "cancel", so the game is not
                            // left waiting; the player sees the reason in a second dialog.
                            show("图片", "无法使用这张图片：\n" + error);
                            answer(native_name.c_str(), "cancel");
                        }
                    }},
                   {"取消", [native_name] { answer(native_name.c_str(), "cancel"); }}});
}

void share(const std::string& title, const std::string& message) {
    ask_other_app(
        title,
        "这台电脑上没有微信：这是模拟的分享。\n" + message,
        {{"分享", [] { answer("nativeWXCallBack", "ok"); }}, {"取消", [] { answer("nativeWXCallBack", "cancel"); }}});
}

void login(const Args& a) {
    ask_other_app("微信登录（模拟）",
                  "这台电脑上没有微信：这是模拟的登录（" + text(a, 0) + "）。\n可以用游客帐号，或用一个示例授权码。",
                  {{"游客登录", [] { answer("nativeLoginCallBack", "ok"); }},
                   {"示例授权码", [] { answer("nativeLoginCallBack", kSampleWeChatCode); }},
                   {"取消", [] { answer("nativeLoginCallBack", "cancel"); }}});
    // Must follow the call above, since the button has to exist to be found. With three choices,
    // two buttons share the name "HostDialogCancel"; this gives the middle one its own.
    rename_button(engine::Director::instance().overlay(), "示例授权码", "HostDialogCode");
}

void pay(const Args& a) {
    ask_other_app("支付（模拟）",
                  "这台电脑上没有支付：这是模拟的支付。\n商品 " + text(a, 0) + "，支付方式 " + text(a, 3),
                  {{"支付", [] { answer("nativePayCallBack", "success"); }},
                   {"取消", [] { answer("nativePayCallBack", "cancel"); }}});
}

// The first call returns the value and sets the flag; later calls return an empty string until the
// next install clears it. Host and param have separate flags, so reading one does not use up the
// other.
std::string hand_out_once(const std::string& value, bool& handed_out) {
    if (handed_out) return {};
    handed_out = true;
    return value;
}

void save_to_gallery(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code the filesystem calls report failure here instead of throwing into the
    // bridge. A folder that cannot be made is not checked on its own: the copy into it then fails
    // and is logged.
    std::error_code ec;
    fs::path folder = fs::path(engine::Director::instance().files().writable_path()) / "gallery";
    fs::create_directories(folder, ec);
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S-", std::localtime(&now));
    // The time in front keeps pictures of the same name apart when they are saved in different
    // seconds; within one second the later copy replaces the earlier.
    fs::path target = folder / (stamp + fs::path(path).filename().string());
    fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::log("AppHelper: cannot save %s to the gallery: %s", path.c_str(), ec.message().c_str());
    } else {
        engine::log("AppHelper: picture saved to the gallery as %s", target.string().c_str());
    }
}

// Each branch returns true, so openURL reports success even where the address is only shown in a
// dialog.
bool open_address(const std::string& address) {
    State& s = state();
    switch (classify_address(address)) {
        case AddressKind::Web:
            // The order matters: spawn runs only when the browser is allowed and a program was
            // found. If it does not start, control falls through to the dialog. The address is an
            // argument of its own.
            if (s.settings.browser && !s.xdg_open.empty() && s.settings.spawn({s.xdg_open, address})) {
                engine::log("AppHelper: opening %s", address.c_str());
                return true;
            }
            show("打开网址", address);
            return true;
        case AddressKind::Package:
            engine::log("AppHelper: package kept at %s", package_path(address).c_str());
            show("安装包", "桌面版不安装应用包。\n下载的安装包保留在：\n" + package_path(address));
            return true;
        case AddressKind::Other:
            break;
    }
    show("打开地址", address.empty() ? "（空地址）" : address);
    return true;
}

} // namespace

void install_app_helper(AppHelperSettings settings) {
    State& s = state();
    // Filled in before the move, so open_address can call spawn without testing it.
    if (!settings.spawn) settings.spawn = spawn_detached;
    s.settings = std::move(settings);
    // Read from the stored copy, because the parameter has just been moved from.
    s.link = read_launch_link(s.settings.link);
    s.host_handed_out = s.param_handed_out = false;
    s.xdg_open = find_program("xdg-open");
    // Forgets the cached id, so the next request reads it again from the writable path in use by
    // then.
    s.device_id.clear();
    s.methods.clear();
    if (!s.drop) s.drop = std::make_unique<PhotoDrop>();
    install_app_helper_natives();

    const char* app = kAppHelperClass;
    register_method(app, "showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V", [](const Args& a) {
        dialog(a);
        return JavaValue{};
    });
    register_method(app, "openGallery", "()V", [](const Args&) {
        photo("相册（模拟）", "nativePhotoCallBack");
        return JavaValue{};
    });
    register_method(app, "openCamera", "()V", [](const Args&) {
        photo("相机（模拟）", "nativeCameraCallBack");
        return JavaValue{};
    });
    register_method(app, "wxShareUrl", signature(4, "V"), [](const Args& a) {
        share("微信分享（模拟）", text(a, 0) + "\n" + text(a, 2));
        return JavaValue{};
    });
    register_method(app, "wxInvite", signature(4, "V"), [](const Args& a) {
        share("微信邀请（模拟）", text(a, 0) + "\n" + text(a, 1) + "\n" + text(a, 2));
        return JavaValue{};
    });
    register_method(app, "wxShareImg", signature(2, "V"), [](const Args& a) {
        share("微信分享图片（模拟）", "图片：" + text(a, 0));
        return JavaValue{};
    });
    register_method(app, "login3rd", signature(3, "V"), [](const Args& a) {
        login(a);
        return JavaValue{};
    });
    register_method(app, "isWifiEnv", "()Z", [](const Args&) { return JavaValue{network_link_up()}; });
    register_method(app, "getVelmoraDeviceID", signature(0, kString), [](const Args&) {
        State& st = state();
        // Looked up on the first request and then kept, which spares later calls the file access.
        if (st.device_id.empty()) st.device_id = device_id(engine::Director::instance().files().writable_path());
        return JavaValue{st.device_id};
    });
    register_method(
        app, "getVelmoraDeviceName", signature(0, kString), [](const Args&) { return JavaValue{device_name()}; });
    register_method(app, "getAppVersion", signature(0, kString), [](const Args&) {
        return JavaValue{std::to_string(class_tools::kAppVersion)};
    });
    register_method(app, "getAppChannel", signature(0, kString), [](const Args&) {
        return JavaValue{std::to_string(class_tools::kAppChannel)};
    });
    register_method(app, "getIntentHost", signature(0, kString), [](const Args&) {
        State& st = state();
        return JavaValue{hand_out_once(st.link.host, st.host_handed_out)};
    });
    register_method(app, "getIntentParam", signature(0, kString), [](const Args&) {
        State& st = state();
        return JavaValue{hand_out_once(st.link.param, st.param_handed_out)};
    });
    register_method(app, "savePicToGallery", signature(1, "V"), [](const Args& a) {
        save_to_gallery(text(a, 0));
        return JavaValue{};
    });
    register_method(app, "setUserInfo", signature(2, "V"), [](const Args& a) {
        engine::log("AppHelper: user %s", text(a, 0).c_str()); // the signing key is a secret: not logged
        return JavaValue{};
    });
    register_method(app, "payMoney", signature(4, "V"), [](const Args& a) {
        pay(a);
        return JavaValue{};
    });
    register_method(engine::kEngineHelperClass, "openURL", signature(1, "Z"), [](const Args& a) {
        return JavaValue{open_address(text(a, 0))};
    });
    // Comes last because it calls a native callback before it returns; the natives and the methods
    // are in place by then.
    start_battery_reports();
}

std::vector<std::string> app_helper_methods() { return state().methods; }

} // namespace desktop
