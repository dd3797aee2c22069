/*
 * Keeps a map from panel name to the functions that make and open it, and turns an entry into a
 * hidden child of a host node. A failed lookup gives an empty result rather than an error, so
 * asking for a name that is not yet registered is allowed.
 */
#include "ui/panel_registry.h"

#include "engine/base/log.h"
#include "ui/hidden_child.h"

namespace ui {

PanelRegistry& PanelRegistry::instance() {
    static PanelRegistry registry;
    return registry;
}

void PanelRegistry::add(const std::string& name, PanelFactory factory) { factories_[name] = std::move(factory); }

void PanelRegistry::remove(const std::string& name) { factories_.erase(name); }

void PanelRegistry::clear() { factories_.clear(); }

bool PanelRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::string PanelRegistry::layout_of(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? std::string() : it->second.layout;
}

SharedPanel PanelRegistry::add_hidden_to(engine::Node& host, const std::string& name, std::optional<int> z) const {
    auto it = factories_.find(name);
    // An entry can be present with an empty `make`, and has() still answers true for it; calling
    // the empty std::function would throw.
    if (it == factories_.end() || !it->second.make) {
        engine::log("no %s panel: none is registered", name.c_str());
        return {};
    }
    engine::Node* panel = add_hidden(host, it->second.make(), z);
    if (!panel) {
        engine::log("the %s panel could not be made", name.c_str());
        return {};
    }
    return SharedPanel(panel, it->second.open);
}

} // namespace ui
