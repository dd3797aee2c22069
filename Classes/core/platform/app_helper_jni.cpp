/*
 * Calls static methods of one Java class through the engine's bridge and routes the answers back
 * to plain function pointers. A wrapper that expects an answer stores its callback in a slot, then
 * calls Java; the registered native later looks the slot up and calls what it finds there. Slots
 * are shared global state without a lock, so a new request of the same kind takes over any answer
 * still to come.
 */
#include "core/platform/app_helper_jni.h"

#include "engine/platform/java_bridge.h"

namespace {

// JNI finds a method by its name and descriptor together, so each of these has to match the Java
// declaration exactly. Parameters stand in the parentheses and the return type behind them; V is
// void.
constexpr const char* kVoidOfString = "(Ljava/lang/String;)V";
constexpr const char* kVoidOfTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kVoidOfThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kVoidOfFourStrings =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kStringOfNothing = "()Ljava/lang/String;";

/// The native slots: the plain callback of the latest request of each kind.
struct native_slots {
    JavaAnswerCallback dialog = nullptr;
    JavaAnswerCallback photo = nullptr;
    JavaAnswerCallback wechat = nullptr;
    JavaAnswerCallback login = nullptr;
    JavaAnswerCallback payment = nullptr;
    JavaAnswerCallback battery = nullptr;
};
// An answer does not clear its slot, so a second answer to one request calls the same function
// again.
native_slots g_slots;

/// The value of the last string-returning method.
std::string g_result_text;

// For texts a caller may leave out: Java receives an empty string in place of null.
const char* text_or_empty(const char* s) { return s ? s : ""; }

// Registers the natives before handing out the bridge, so an answer to the call about to be made
// finds its way back.
engine::JavaBridge& bridge() {
    install_app_helper_natives();
    return engine::java_bridge();
}

// The caller gets its own copy, which stays intact when the next string method overwrites the
// global.
std::string call_string_method(const char* method) {
    g_result_text = bridge().call_static_string(kAppHelperClass, method, kStringOfNothing);
    return g_result_text;
}

// The slot is read when the answer arrives, so the latest stored callback gets it, and a null one
// drops it. The pointer is copied out before the call, so the callback may start another request
// of the same kind and store a new one.
void answer(JavaAnswerCallback native_slots::*slot, const std::string& text) {
    if (JavaAnswerCallback fn = g_slots.*slot) fn(text.c_str());
}

} // namespace

void install_app_helper_natives() {
    // Registered again on every call (a few map entries): whatever a test or host removed comes back.
    struct native {
        const char* name;
        JavaAnswerCallback native_slots::*slot;
    };
    // Gallery and camera answers share the photo slot, so seven names serve six slots. A new
    // native needs a row here and, for a new kind, a member in native_slots.
    static constexpr native kNatives[] = {
        {"nativeDialogCallBack", &native_slots::dialog},
        {"nativePhotoCallBack", &native_slots::photo},
        {"nativeCameraCallBack", &native_slots::photo},
        {"nativeWXCallBack", &native_slots::wechat},
        {"nativeLoginCallBack", &native_slots::login},
        {"nativePayCallBack", &native_slots::payment},
        {"nativeDLCallBack", &native_slots::battery},
    };
    for (const native& n : kNatives) {
        // The lambda holds which slot to use, not the callback in it, so registering before any
        // request is harmless and later changes are seen.
        auto slot = n.slot;
        engine::java_bridge().register_native_method(
            kAppHelperClass, n.name, [slot](const std::string& text) { answer(slot, text); });
    }
}

void showDialogExJNI(const char* text, const char* title, int type, JavaAnswerCallback callback) {
    // Stored before the null test, so a call without text opens no dialog but still replaces the
    // previous callback.
    g_slots.dialog = callback;
    if (!text) return;
    // Java takes the title first, the reverse of this function's parameters.
    bridge().call_static_void(
        kAppHelperClass, "showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V", text_or_empty(title), text, type);
}

void openGalleryJNI(JavaAnswerCallback callback) {
    // Stored before the Java call, so that an answer given during the call already finds it.
    g_slots.photo = callback;
    bridge().call_static_void(kAppHelperClass, "openGallery", "()V");
}

void openCameraJNI(JavaAnswerCallback callback) {
    // Replaces a gallery callback that is still waiting; its answer would come to this one.
    g_slots.photo = callback;
    bridge().call_static_void(kAppHelperClass, "openCamera", "()V");
}

void wxShareUrlJNI(const char* title, const char* description, const char* address, const char* image_path,
                   JavaAnswerCallback callback) {
    // One slot serves both link wrappers and the image one, so only the latest of these requests
    // has its callback.
    g_slots.wechat = callback;
    bridge().call_static_void(kAppHelperClass,
                              "wxShareUrl",
                              kVoidOfFourStrings,
                              text_or_empty(title),
                              text_or_empty(description),
                              text_or_empty(address),
                              text_or_empty(image_path));
}

void wxInviteJNI(const char* title, const char* description, const char* address, const char* image_path,
                 JavaAnswerCallback callback) {
    g_slots.wechat = callback;
    bridge().call_static_void(kAppHelperClass,
                              "wxInvite",
                              kVoidOfFourStrings,
                              text_or_empty(title),
                              text_or_empty(description),
                              text_or_empty(address),
                              text_or_empty(image_path));
}

void wxShareImgJNI(const char* image_path, const char* text, JavaAnswerCallback callback) {
    g_slots.wechat = callback;
    bridge().call_static_void(
        kAppHelperClass, "wxShareImg", kVoidOfTwoStrings, text_or_empty(image_path), text_or_empty(text));
}

void login3rdJNI(const char* kind, const char* text2, const char* text3, JavaAnswerCallback callback) {
    g_slots.login = callback;
    bridge().call_static_void(kAppHelperClass,
                              "login3rd",
                              kVoidOfThreeStrings,
                              text_or_empty(kind),
                              text_or_empty(text2),
                              text_or_empty(text3));
}

// False can mean either no Wi-Fi or no such Java method; the caller cannot tell which.
bool isWifiEnvJNI() { return bridge().call_static_boolean(kAppHelperClass, "isWifiEnv", "()Z"); }

// The Java names of this method and the next differ from the wrappers' names, so a rename on one
// side does not carry over to the other.
std::string getDeviceIDJNI() { return call_string_method("getVelmoraDeviceID"); }
std::string getDeviceNameJNI() { return call_string_method("getVelmoraDeviceName"); }
std::string getAppVersion() { return call_string_method("getAppVersion"); }
std::string getAppChannel() { return call_string_method("getAppChannel"); }
std::string getIntentHost() { return call_string_method("getIntentHost"); }
std::string getIntentParam() { return call_string_method("getIntentParam"); }

void savePicToGalleryJNI(const char* image_path) {
    if (!image_path) return;
    bridge().call_static_void(kAppHelperClass, "savePicToGallery", kVoidOfString, image_path);
}

void setUserInfoJNI(const char* user_id, const char* signing_key) {
    // Id and key go together or not at all. Empty strings are not null and are passed on.
    if (!user_id || !signing_key) return;
    bridge().call_static_void(kAppHelperClass, "setUserInfo", kVoidOfTwoStrings, user_id, signing_key);
}

void payMoneyJNI(const char* product_id, const char* order, const char* extra, const char* channel,
                 JavaAnswerCallback callback) {
    // As with the dialog, a null product id starts no payment yet still replaces the callback. The
    // other three texts are optional and become "".
    g_slots.payment = callback;
    if (!product_id) return;
    bridge().call_static_void(kAppHelperClass,
                              "payMoney",
                              kVoidOfFourStrings,
                              product_id,
                              text_or_empty(order),
                              text_or_empty(extra),
                              text_or_empty(channel));
}

// Takes no callback, so the caller gets no result.
void sendSMSJNI(const char* number, const char* text) {
    bridge().call_static_void(
        kAppHelperClass, "sendSMS", kVoidOfTwoStrings, text_or_empty(number), text_or_empty(text));
}

void registerCallback(JavaAnswerCallback battery_callback) {
    // No request precedes a battery answer, so the natives are registered here instead of through
    // bridge(). A null callback makes later answers go nowhere.
    install_app_helper_natives();
    g_slots.battery = battery_callback;
}
