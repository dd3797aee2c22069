#pragma once
// The plain callbacks that class_tools hands to the AppHelper wrappers, and the pending slots behind them: one
// per kind of answer, each holding the latest requester (held weakly). Answering does not clear a slot, so a
// second answer of a kind reaches the same requester again.
//
// Contract: engine thread only (the native callbacks are delivered there).
#include <string>

#include "core/tools/tool_callback.h"

/// "ok" calls the dialog's confirm member with (tag, data), "cancel" its cancel member; other answers nothing.
void JavaDialogCallback(const char* answer);
/// Calls the photo member with (0, the answer text).
void JavaPhotoCallback(const char* answer);
void JavaWXCallback(const char* answer);
void JavaLoginCallback(const char* answer);
/// Stores the answer, read as a decimal number, as the battery level (a non-finite number is not kept).
void JavaDLCallBack(const char* answer);

namespace java_slots {

struct dialog_slot {
    tool_handler<void(int, void*)> ok;
    tool_handler<void(int, void*)> cancel;
    int tag = 0;
    void* data = nullptr;
};

void set_dialog(dialog_slot slot);
void set_photo(tool_handler<void(int, void*)> handler);
void set_wechat(tool_handler<void(std::string)> handler);
void set_login(tool_handler<void(std::string)> handler);
float battery_level();

} // namespace java_slots
