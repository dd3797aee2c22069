#pragma once
// Layout file bytes by layout path, filled at logon. Any thread may store or look up: every access takes
// one lock, and a lookup shares the immutable buffer instead of copying it.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class class_layout_cache {
public:
    using bytes = std::vector<uint8_t>;

    /// Replaces what the path held.
    void store(const std::string& path, bytes data);
    /// The bytes of the path; an empty buffer (and no new entry) for a path not stored.
    std::shared_ptr<const bytes> lookup(const std::string& path) const;
    bool contains(const std::string& path) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const bytes>> entries_;
};
