/*
 * Forwards requests to the platform's JNI wrappers. A request that expects an answer first stores
 * its target and member in the slot for that kind of answer, then passes the wrapper a plain
 * callback, which later finds the requester through the slot. The other calls return the wrapper's
 * result directly or expect none.
 */
#include "core/platform/app_helper_jni.h"
#include "core/tools/class_tools.h"
#include "core/tools/java_callbacks.h"
#include "engine/platform/java_bridge.h"

void class_tools::show_messagebox(const std::string& text, const std::string& title, int type, engine::Ref* ok_target,
                                  int_member ok, engine::Ref* cancel_target, int_member cancel, int tag, void* data) {
    // The slot is filled before the wrapper is called, so an answer that comes at once already
    // finds its requester. `data` is kept as a bare pointer and handed back with each answer: what
    // it points to must live as long as the slot may be used.
    java_slots::set_dialog(
        {.ok = {ok_target, std::move(ok)}, .cancel = {cancel_target, std::move(cancel)}, .tag = tag, .data = data});
    showDialogExJNI(text.c_str(), title.c_str(), type, JavaDialogCallback);
}

void class_tools::open_gallery(engine::Ref* target, int_member member) {
    // Gallery and camera share this one slot: asking for either while the other is still
    // unanswered sends both answers to the newer requester.
    java_slots::set_photo({target, std::move(member)});
    openGalleryJNI(JavaPhotoCallback);
}

void class_tools::open_camera(engine::Ref* target, int_member member) {
    java_slots::set_photo({target, std::move(member)});
    openCameraJNI(JavaPhotoCallback);
}

void class_tools::wx_share_url(const std::string& title, const std::string& description, const std::string& address,
                               const std::string& image_path, engine::Ref* target, text_member member, int) {
    // The three WeChat requests share one slot too, and the answer text does not pass along which
    // of them it belongs to.
    java_slots::set_wechat({target, std::move(member)});
    wxShareUrlJNI(title.c_str(), description.c_str(), address.c_str(), image_path.c_str(), JavaWXCallback);
}

void class_tools::wx_invite(const std::string& title, const std::string& description, const std::string& address,
                            const std::string& image_path, engine::Ref* target, text_member member, int) {
    java_slots::set_wechat({target, std::move(member)});
    wxInviteJNI(title.c_str(), description.c_str(), address.c_str(), image_path.c_str(), JavaWXCallback);
}

void class_tools::wx_share_pic(const std::string& image_path, const std::string& text, engine::Ref* target,
                               text_member member) {
    java_slots::set_wechat({target, std::move(member)});
    wxShareImgJNI(image_path.c_str(), text.c_str(), JavaWXCallback);
}

void class_tools::login_3rd(const std::string& kind, const std::string& text2, const std::string& text3,
                            engine::Ref* target, text_member member) {
    // Login has a slot of its own, so a share started meanwhile does not displace its requester.
    java_slots::set_login({target, std::move(member)});
    login3rdJNI(kind.c_str(), text2.c_str(), text3.c_str(), JavaLoginCallback);
}

std::string class_tools::get_udid() { return getDeviceIDJNI(); }
std::string class_tools::get_device_name() { return getDeviceNameJNI(); }
std::string class_tools::get_schema_host() { return getIntentHost(); }
std::string class_tools::get_schema_param() { return getIntentParam(); }
void class_tools::save_pic_to_gallery(const std::string& path) { savePicToGalleryJNI(path.c_str()); }
bool class_tools::is_wifi_env() { return isWifiEnvJNI(); }
// Reads the level last stored by JavaDLCallBack, without asking the device; it is 0 until one has
// arrived.
float class_tools::get_dl() { return java_slots::battery_level(); }

bool class_tools::open_url(const std::string& address) {
    // The result below is true whatever becomes of the address.
    engine::open_url(address);
    return true;
}

bool class_tools::send_sms(const std::string&, const std::string&) { return true; }
