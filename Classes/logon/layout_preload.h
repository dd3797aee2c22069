#pragma once
// The layout step of the preload after the logon: every listed layout file into the layout byte cache. It runs
// on a worker thread and touches no UI object; the cache takes its own lock for each access.
#include <functional>
#include <string>

#include "core/data/layout_cache.h"

namespace engine {
class FileUtils;
} // namespace engine

namespace logon {

/// After each list entry: the percent reached ((i + 1) * 100 / count) and, when that entry's file could not be
/// read, its path (else empty).
using layout_step = std::function<void(int percent, const std::string& missing)>;

/// Stores the lobby's main layout under its short key, then each listed layout not yet in the cache under its
/// path; a file that cannot be read is stored as empty bytes and named once in its step.
void read_preload_layouts(class_layout_cache& cache, const engine::FileUtils& files, const layout_step& step);

} // namespace logon
