/*
 * Copies a layout's cached bytes into a string, treating an empty entry like an absent one.
 */
#include "ui/cached_layout.h"

namespace ui {

std::string cached_layout_bytes(const std::string& path) {
    auto bytes = g_the_global_data.layout_cache.lookup(path);
    if (!bytes || bytes->empty()) return {};
    return std::string(bytes->begin(), bytes->end());
}

} // namespace ui
