#pragma once
// The desktop's stand-in for the phone's system dialogs: message boxes drawn over the scene, stacked with the
// newest on top, each answered through the one slot of its kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {
class Node;
} // namespace engine

namespace desktop {

class HostDialogs {
public:
    struct Button {
        std::string caption;
        std::function<void()> on_tap;
    };
    /// Opens a dialog with one or two buttons (the first is the confirming one, "HostDialogOk").
    void open(const std::string& title, const std::string& text, std::vector<Button> buttons);
    size_t open_count() const { return stack_.size(); }

private:
    void close(engine::Node* dialog);
    engine::Node* overlay();
    std::vector<engine::RefPtr<engine::Node>> stack_;
};

HostDialogs& host_dialogs();

} // namespace desktop
