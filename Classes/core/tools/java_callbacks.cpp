#include "core/tools/java_callbacks.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"

namespace {

java_slots::dialog_slot g_dialog;
tool_handler<void(int, void*)> g_photo;
tool_handler<void(std::string)> g_wechat;
tool_handler<void(std::string)> g_login;
float g_battery_level = 0;

const char* text_or_empty(const char* s) { return s ? s : ""; }

} // namespace

// Each answer calls a copy of its slot: the member may ask again and so replace the slot while it runs.

void JavaDialogCallback(const char* answer) {
    answer = text_or_empty(answer);
    engine::log("JavaDialogCallback %s", answer);
    java_slots::dialog_slot slot = g_dialog;
    if (std::strcmp(answer, "ok") == 0) {
        slot.ok(slot.tag, slot.data);
    } else if (std::strcmp(answer, "cancel") == 0) {
        slot.cancel(slot.tag, slot.data);
    }
}

void JavaPhotoCallback(const char* answer) {
    answer = text_or_empty(answer);
    engine::log("PhotoDialogCallback %s", answer);
    auto handler = g_photo;
    handler(0, const_cast<char*>(answer));
}

void JavaWXCallback(const char* answer) {
    answer = text_or_empty(answer);
    engine::log("WXCallback %s", answer);
    auto handler = g_wechat;
    handler(answer);
}

void JavaLoginCallback(const char* answer) {
    answer = text_or_empty(answer);
    engine::log("LoginCallback %s", answer);
    auto handler = g_login;
    handler(answer);
}

void JavaDLCallBack(const char* answer) {
    answer = text_or_empty(answer);
    engine::log("JavaDLCallBack %s", answer);
    double level = std::strtod(answer, nullptr);
    // "nan" and "inf" read as numbers too; such a level would only garble the battery bar, so it is not kept.
    if (std::isfinite(level)) g_battery_level = static_cast<float>(level);
}

namespace java_slots {

void set_dialog(dialog_slot slot) { g_dialog = std::move(slot); }
void set_photo(tool_handler<void(int, void*)> handler) { g_photo = std::move(handler); }
void set_wechat(tool_handler<void(std::string)> handler) { g_wechat = std::move(handler); }
void set_login(tool_handler<void(std::string)> handler) { g_login = std::move(handler); }
float battery_level() { return g_battery_level; }

} // namespace java_slots
