#pragma once
// Building a panel or row from the layout byte cache that the logon road filled, or from its file when the cache
// does not hold it (no preload ran, or the lobby was entered before it finished).
#include <string>

#include "core/data/global_data.h"
#include "ui/panel.h"

namespace ui {

/// The layout's bytes from the cache; empty when the cache does not hold the path.
std::string cached_layout_bytes(const std::string& path);

/// A panel sized to the visible area and laid out.
template <typename T>
engine::RefPtr<T> panel_from_cache(const std::string& path) {
    std::string bytes = cached_layout_bytes(path);
    if (!bytes.empty()) return T::create_from_bytes(bytes, path);
    engine::log("%s is not in the layout cache: built from its file", path.c_str());
    return T::create_from_file(path);
}

/// A row or tile at its laid-out size, laid out.
template <typename T>
engine::RefPtr<T> node_from_cache(const std::string& path) {
    std::string bytes = cached_layout_bytes(path);
    engine::RefPtr<T> node;
    if (bytes.empty()) {
        node = T::create_node_from_file(path);
    } else {
        ui::Reader<T>::reg();
        auto root = engine::layout::Loader::instance().create_node_from_bytes(bytes, path);
        node = engine::RefPtr<T>(dynamic_cast<T*>(root.get()));
    }
    if (node) node->do_layout();
    return node;
}

} // namespace ui
