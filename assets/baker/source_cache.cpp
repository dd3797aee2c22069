/*
 * Loads a file on its first request and keeps the result, failures included, so a bad path is not
 * retried.
 */
#include "baker/source_cache.h"

namespace baker {

const SourceCache::Entry& SourceCache::get(const std::filesystem::path& path) {
    auto it = entries_.find(path);
    if (it != entries_.end()) return it->second;
    Entry entry;
    entry.source = XmlSource::load(path, entry.error, entry.error_line);
    return entries_.emplace(path, std::move(entry)).first->second;
}

} // namespace baker
