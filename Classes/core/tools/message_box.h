#pragma once
// The message box of the app's platform part (title, text, one or two buttons). Its answer comes back through
// the one slot of its kind; a newer box's callback replaces an older one's.
#include <functional>
#include <string>

namespace class_tools {

/// type 0: one button; type 1: two buttons. `answer` receives 1 for the confirming button, 0 for the other.
void show_messagebox(const std::string& text, const std::string& title, int type, std::function<void(int)> answer);

/// Installed by the host: how a message box is shown.
void set_messagebox_presenter(
    std::function<void(const std::string& text, const std::string& title, int type)> presenter);
/// Called by the host with the player's answer.
void on_messagebox_answer(int button);

} // namespace class_tools
