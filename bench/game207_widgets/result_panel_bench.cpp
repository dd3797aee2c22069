// The mahjong result panel as the table uses it: built once when the table is entered, filled at each hand's
// end, and drawn over the table (software renderer, 1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/game_data.h"
#include "Game207/widgets/end_layer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "software_window.h"

namespace {

using namespace Game207;

// Declared first in each benchmark, so it is destroyed last: the benchmark's own references to
// panel and scene are dropped before the base class resets the director and destroys the renderer.
// Nothing here advances the manual clock.
struct Window : bench_support::SoftwareWindow {
    Window() : SoftwareWindow({.asset_root = WLQP_ASSET_DIR "/", .manual_clock = true}) {}
};

// A hand won on a discard by chair 1 with a pung and a kong; thirteen tiles in every other hand.
CMD_S_GameEnd dealt_hand() {
    for (int chair = 0; chair < 4; ++chair) {
        g_GameData.stUsers[chair].user_id = static_cast<std::uint32_t>(1001 + chair);
        g_GameData.stUsers[chair].face_id = static_cast<std::uint16_t>(chair + 1);
        g_GameData.cbDirection[chair] = static_cast<std::uint8_t>(chair);
        const std::uint8_t hand[] = {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x31, 0x32, 0x33, 0x41, 0x41, 0x42};
        std::memcpy(g_GameData.cbHandMahs[chair], hand, sizeof hand);
        g_GameData.cbHandCount[chair] = sizeof hand;
    }
    g_GameData.SetMyChair(0);
    g_GameData.cbFanPaiMah = 0x25;
    g_GameData.stComboMahs[1][0] = {COMBO_PENG, 3, {0x13, 0x13, 0x13, 0}, 2};
    g_GameData.stComboMahs[1][1] = {COMBO_AN_GANG, 4, {0x45, 0x45, 0x45, 0x45}, 1};
    g_GameData.cbComboCount[1] = 2;
    // Replaces the 13 set by the loop, so it must come after it: only the first eight bytes, 0x21
    // to 0x31, still count as held, beside the sets of three and four above.
    g_GameData.cbHandCount[1] = 8;
    // Zeroed first, so chairs 0, 2 and 3 keep an empty fan mask. The scores balance: 24 against
    // three times 8.
    CMD_S_GameEnd end{};
    end.llScore[0] = end.llScore[2] = end.llScore[3] = -8;
    end.llScore[1] = 24;
    end.llFanMask[1] = FAN_HU | FAN_QING_YI_SE;
    end.nChong[1] = 8;
    return end;
}

// Each pass drops its panel at the end of the loop body, so the time covers releasing it as well
// as building it.
void BM_BuildResultPanel(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        engine::RefPtr<EndLayer> panel = EndLayer::CreateSelf();
        benchmark::DoNotOptimize(panel.get());
    }
}
BENCHMARK(BM_BuildResultPanel)->Unit(benchmark::kMillisecond);

void BM_ShowAHandResult(benchmark::State& state) {
    Window w;
    auto scene = engine::Scene::create();
    engine::RefPtr<EndLayer> panel = EndLayer::CreateSelf();
    scene->add_child(panel.get(), 2);
    engine::Director::instance().run_with_scene(scene);
    engine::Director::instance().step();
    const CMD_S_GameEnd end = dealt_hand();
    // The same result goes into the same panel each time, so every pass after the first refills a
    // panel that is already filled.
    for (auto _ : state) panel->ShowWinLoseDetail(&end);
}
BENCHMARK(BM_ShowAHandResult)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrameOfTheHandResult(benchmark::State& state) {
    Window w;
    auto scene = engine::Scene::create();
    engine::RefPtr<EndLayer> panel = EndLayer::CreateSelf();
    scene->add_child(panel.get(), 2);
    auto& d = engine::Director::instance();
    d.run_with_scene(scene);
    d.step();
    const CMD_S_GameEnd end = dealt_hand();
    panel->ShowWinLoseDetail(&end);
    // Filling the panel and this tick stay outside the loop, so that only drawing is timed.
    d.step();
    for (auto _ : state) d.draw(true);
}
BENCHMARK(BM_SoftwareFrameOfTheHandResult)->Unit(benchmark::kMillisecond);

} // namespace
