#pragma once
// "Create, add hidden, remember": a scene or panel builds a child panel once, adds it hidden and keeps a plain
// pointer to it, which the parent's ownership keeps valid.
#include <optional>

#include "engine/scene/node.h"

namespace ui {

/// Adds `made` hidden to `host`, at `z` when given (else at the z order it carries), and returns it; null when
/// nothing was made.
template <typename T>
T* add_hidden(engine::Node& host, engine::RefPtr<T> made, std::optional<int> z = std::nullopt) {
    if (!made) return nullptr;
    made->set_visible(false);
    if (z) {
        host.add_child(made.get(), *z);
    } else {
        host.add_child(made.get());
    }
    return made.get();
}

/// The same, made only while `slot` is still empty; `slot` then holds what was made.
template <typename T, typename Make>
T* add_hidden_once(engine::Node& host, T*& slot, Make make, std::optional<int> z = std::nullopt) {
    if (!slot) slot = add_hidden(host, make(), z);
    return slot;
}

} // namespace ui
