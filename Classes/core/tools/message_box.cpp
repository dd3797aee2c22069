/*
 * Holds one pending answer callback while the host's presenter shows the box; the host's answer
 * then takes the callback out and runs it.
 */
#include "core/tools/message_box.h"

#include "engine/base/log.h"

namespace class_tools {
namespace {
std::function<void(const std::string&, const std::string&, int)> g_presenter;
std::function<void(int)> g_answer_slot;
} // namespace

void show_messagebox(const std::string& text, const std::string& title, int type, std::function<void(int)> answer) {
    g_answer_slot = std::move(answer);
    if (!g_presenter) {
        // Without a presenter the box is only logged, and its callback stays pending.
        engine::log("messagebox %s: %s", title.c_str(), text.c_str());
        return;
    }
    g_presenter(text, title, type);
}

void set_messagebox_presenter(std::function<void(const std::string&, const std::string&, int)> presenter) {
    g_presenter = std::move(presenter);
}

void on_messagebox_answer(int button) {
    // Emptied before the call, so that a callback opening another box does not have its new slot
    // wiped, and a repeated answer does nothing.
    auto answer = std::move(g_answer_slot);
    g_answer_slot = nullptr;
    if (answer) answer(button);
}

} // namespace class_tools
