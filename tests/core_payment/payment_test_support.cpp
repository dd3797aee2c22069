#include "payment_test_support.h"

#include "core/platform/app_helper_jni.h"
#include "engine/platform/java_bridge.h"

namespace {

std::string text_at(const std::vector<engine::JavaValue>& args, std::size_t i) {
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i]) : "?";
}

constexpr const char* kFourStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

} // namespace

app_helper_stand_in::app_helper_stand_in(std::optional<std::string> sdk_answer) : answer(std::move(sdk_answer)) {
    engine::JavaBridge& bridge = engine::java_bridge();
    bridge.remove_static_methods();
    bridge.register_static_method(kAppHelperClass, "payMoney", kFourStrings, [this](const auto& args) {
        payments.push_back(text_at(args, 0) + "|" + text_at(args, 1) + "|" + text_at(args, 2) + "|" + text_at(args, 3));
        if (answer) engine::java_bridge().call_native(kAppHelperClass, "nativePayCallBack", *answer);
        return engine::JavaValue{};
    });
    bridge.register_static_method(
        kAppHelperClass, "setUserInfo", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const auto& args) {
            user_infos.push_back(text_at(args, 0) + "|" + text_at(args, 1));
            return engine::JavaValue{};
        });
    bridge.register_static_method(
        kAppHelperClass, "showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V", [this](const auto& args) {
            dialogs.push_back(text_at(args, 0) + "|" + text_at(args, 1));
            return engine::JavaValue{};
        });
}

app_helper_stand_in::~app_helper_stand_in() { engine::java_bridge().remove_static_methods(); }
