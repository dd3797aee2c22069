#pragma once
// The static methods of the app's Java class AppHelper, one wrapper each, and the native callbacks through
// which it answers. Each wrapper that expects an answer first stores its plain callback in the native slot of
// that kind (replacing the previous one), then calls. A missing method makes the call a no-op: string methods
// yield "", isWifiEnv false.
//
// Contract: engine thread only. The native callbacks run on the engine thread.
#include <string>

inline constexpr const char* kAppHelperClass = "com/qintar/WLQP/AppHelper";

/// The plain callback of a native slot: receives the answer text as UTF-8.
using JavaAnswerCallback = void (*)(const char* answer);

/// type 0: one confirming button; 1: confirm and cancel. Nothing for a null text; a null title is "".
void showDialogExJNI(const char* text, const char* title, int type, JavaAnswerCallback callback);
void openGalleryJNI(JavaAnswerCallback callback);
void openCameraJNI(JavaAnswerCallback callback);
void wxShareUrlJNI(const char* title, const char* description, const char* address, const char* image_path,
                   JavaAnswerCallback callback);
void wxInviteJNI(const char* title, const char* description, const char* address, const char* image_path,
                 JavaAnswerCallback callback);
void wxShareImgJNI(const char* image_path, const char* text, JavaAnswerCallback callback);
void login3rdJNI(const char* kind, const char* text2, const char* text3, JavaAnswerCallback callback);
bool isWifiEnvJNI();
std::string getDeviceIDJNI();
std::string getDeviceNameJNI();
std::string getAppVersion();
std::string getAppChannel();
std::string getIntentHost();
std::string getIntentParam();
/// Nothing for a null path.
void savePicToGalleryJNI(const char* image_path);
/// Nothing when either text is null.
void setUserInfoJNI(const char* user_id, const char* signing_key);
/// Nothing for a null product id.
void payMoneyJNI(const char* product_id, const char* order, const char* extra, const char* channel,
                 JavaAnswerCallback callback);
void sendSMSJNI(const char* number, const char* text);
/// Stores the battery callback ("nativeDLCallBack"); no Java call.
void registerCallback(JavaAnswerCallback battery_callback);

/// Makes the native callbacks known to the bridge ("nativeDialogCallBack" and the others). Every wrapper does
/// it; a host that answers before anything asked calls it first.
void install_app_helper_natives();
