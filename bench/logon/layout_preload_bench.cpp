// The worker thread's part of the preload after the logon: the listed layout files read into an empty layout
// byte cache, as on the first logon of a run.
#include <benchmark/benchmark.h>

#include "engine/platform/file_utils.h"
#include "logon/layout_preload.h"

namespace {

void BM_PreloadLayouts(benchmark::State& state) {
    engine::FileUtils files;
    files.set_asset_root(WLQP_ASSET_DIR "/");
    int missing = 0;
    for (auto _ : state) {
        class_layout_cache cache;
        missing = 0;
        logon::read_preload_layouts(cache, files, [&](int, const std::string& path) { missing += !path.empty(); });
        benchmark::DoNotOptimize(cache);
    }
    state.counters["missing_layouts"] = missing;
}
BENCHMARK(BM_PreloadLayouts)->Unit(benchmark::kMillisecond);

} // namespace
