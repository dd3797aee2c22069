// The chat panel as the mahjong table builds it when it enters the scene (its three pages, 24 emotions, seven
// phrases and the history page), and a text added to a full history, which reuses the oldest row. Software
// renderer on a hidden 1280 x 720 window; pictures decoded once, as the table finds them after the first build.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Game207/chat/chat_layer2.h"
#include "core/data/global_data.h"
#include "core/net/game_user_data.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "software_window.h"

namespace {

struct Window : bench_support::SoftwareWindow {
    Window() : SoftwareWindow({.asset_root = WLQP_ASSET_DIR "/"}) {}
};

engine::RefPtr<Game207::ChatLayer2> build_panel(engine::Scene& scene) {
    auto panel = Game207::ChatLayer2::CreateSelf();
    panel->set_visible(false);
    scene.add_child(panel.get(), 2);
    return panel;
}

void BM_ChatPanelBuild(benchmark::State& state) {
    Window window;
    auto scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene);
    engine::Director::instance().step();
    const auto first_start = std::chrono::steady_clock::now();
    build_panel(*scene)->remove_from_parent();
    state.counters["first_build_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first_start).count();
    for (auto _ : state) {
        auto panel = build_panel(*scene);
        if (!panel->chat_page()) state.SkipWithError("the panel built no pages");
        benchmark::DoNotOptimize(panel->chat_page());
        state.PauseTiming();
        panel->remove_from_parent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChatPanelBuild)->Unit(benchmark::kMillisecond);

void BM_ChatTextIntoAFullHistory(benchmark::State& state) {
    Window window;
    auto scene = engine::Scene::create();
    engine::Director::instance().run_with_scene(scene);
    engine::Director::instance().step();
    auto panel = build_panel(*scene);
    g_the_global_data.user_data.user_id = 10001;
    tagUserData other;
    other.user_id = 10002;
    other.face_id = 3;
    auto* page = panel->chat_page();
    for (int i = 0; i < 20; ++i) page->AddChat(&other, "大家好，很高兴见到各位！" + std::to_string(i));
    int n = 0;
    for (auto _ : state) page->AddChat(&other, "快点吧，我等到花儿都谢了！" + std::to_string(++n));
    state.counters["rows"] = static_cast<double>(page->history().size());
}
BENCHMARK(BM_ChatTextIntoAFullHistory)->Unit(benchmark::kMicrosecond);

} // namespace
