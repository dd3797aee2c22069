#include "core/data/layout_cache.h"

void class_layout_cache::store(const std::string& path, bytes data) {
    auto shared = std::make_shared<const bytes>(std::move(data));
    std::lock_guard lock(mutex_);
    entries_[path] = std::move(shared);
}

std::shared_ptr<const class_layout_cache::bytes> class_layout_cache::lookup(const std::string& path) const {
    static const auto empty = std::make_shared<const bytes>();
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    return it == entries_.end() ? empty : it->second;
}

bool class_layout_cache::contains(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return entries_.count(path) != 0;
}

void class_layout_cache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}
