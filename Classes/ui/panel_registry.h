#pragma once
// The panels that more than one feature opens, made by name: app/ registers how each is made and opened at
// start-up, and a feature that shows one asks here instead of including its owner. A panel that nobody has
// registered yet is missing: whoever would show it hides its way in. Engine thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace ui {

/// Names of the shared panels (their class names).
inline constexpr const char* kSettingsPanel = "SettingLayer";
inline constexpr const char* kUpdatePanel = "UpdateLayer";
inline constexpr const char* kAccountSwitchPanel = "SwitchUserLayer";
inline constexpr const char* kBroadcastPanel = "BroadcastLayer";

/// The modes of `SharedPanel::open`: a panel without modes closes on 0 and opens on anything else.
inline constexpr int kPanelClose = 0;
inline constexpr int kPanelOpen = 1;
/// The update panel's: an update on offer, or one without which the app goes no further.
inline constexpr int kUpdateOptional = 0;
inline constexpr int kUpdateMust = 1;

struct PanelFactory {
    std::string layout; ///< its layout file, whose pictures a scene may decode before it builds the panel
    std::function<engine::RefPtr<engine::Node>()> make;
    std::function<void(engine::Node& panel, int mode)> open; ///< given only nodes that `make` made
};

/// A shared panel that has been made and added to a parent, held weakly: the parent owns it.
class SharedPanel {
public:
    SharedPanel() = default;
    SharedPanel(engine::Node* node, std::function<void(engine::Node&, int)> open)
        : node_(node), open_(std::move(open)) {}

    engine::Node* node() const { return node_.get(); }
    explicit operator bool() const { return node_.alive(); }
    /// Opens or closes the panel as `mode` says; nothing once it is gone.
    void open(int mode) const {
        if (engine::Node* n = node_.get(); n && open_) open_(*n, mode);
    }

private:
    engine::WeakPtr<engine::Node> node_;
    std::function<void(engine::Node&, int)> open_;
};

class PanelRegistry {
public:
    static PanelRegistry& instance();

    /// Registers (or replaces) the panel `name`.
    void add(const std::string& name, PanelFactory factory);
    void remove(const std::string& name);
    void clear();

    bool has(std::string_view name) const;
    /// Its layout file; empty when it is not registered.
    std::string layout_of(std::string_view name) const;
    /// Makes the panel, adds it hidden to `host` (at `z` when given) and returns it; an empty handle (and a log
    /// line) when it is not registered or could not be made.
    SharedPanel add_hidden_to(engine::Node& host, const std::string& name, std::optional<int> z = std::nullopt) const;

private:
    std::map<std::string, PanelFactory, std::less<>> factories_;
};

/// The factory of panel class T: made by `T::CreateSelf()`, laid out by `T::kLayout`, opened by `open`.
template <typename T>
PanelFactory panel_factory(void (*open)(T& panel, int mode)) {
    return {T::kLayout,
            [] { return engine::RefPtr<engine::Node>(T::CreateSelf()); },
            [open](engine::Node& node, int mode) {
                if (auto* panel = dynamic_cast<T*>(&node)) open(*panel, mode);
            }};
}

} // namespace ui
