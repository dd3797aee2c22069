#include "logon/layout_preload.h"

#include "engine/platform/file_utils.h"
#include "logon/preload_lists.h"

namespace logon {
namespace {
constexpr const char* kRoomLayerPath = "RoomScene/RoomLayer.csb";
constexpr const char* kRoomLayerKey = "RoomLayer";
} // namespace

void read_preload_layouts(class_layout_cache& cache, const engine::FileUtils& files, const layout_step& step) {
    auto room = files.read(kRoomLayerPath);
    cache.store(kRoomLayerKey, room ? std::move(*room) : class_layout_cache::bytes{});
    for (int i = 0; i < g_listCSBCount; ++i) {
        const std::string path = g_listPreloadCSB[i];
        std::string missing;
        // An entry stored before (by the logon layer, or earlier in the list) is not read again.
        if (!cache.contains(path)) {
            auto bytes = files.read(path);
            if (!bytes) missing = path;
            cache.store(path, bytes ? std::move(*bytes) : class_layout_cache::bytes{});
        }
        step((i + 1) * 100 / g_listCSBCount, missing);
    }
}

} // namespace logon
