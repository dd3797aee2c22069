// The mahjong table as a player sees it at a dealt table: the scene built when the table is entered, one tick
// that handles a game message, a software frame while a claimed tile flies, and a whole redraw (1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "Game207/game_layer.h"
#include "Game207/game_records.h"
#include "Game207/game_scene.h"
#include "Game207/rules/game_data.h"
#include "Game207/tiles/mah_layer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "software_window.h"

namespace {

using namespace Game207;

constexpr double kFrameMs = 25;

struct Window : bench_support::SoftwareWindow {
    Window() : SoftwareWindow({.asset_root = WLQP_ASSET_DIR "/", .manual_clock = true}) {}
};

template <typename Record>
void send(GameLayer& layer, int sub, const Record& record) {
    unsigned char bytes[sizeof(Record)];
    std::memcpy(bytes, &record, sizeof bytes);
    layer.on_game_message(sub, bytes, static_cast<int>(sizeof bytes));
}

void step(double ms) {
    auto& d = engine::Director::instance();
    d.clock().advance(ms);
    d.step();
}

/// The table scene entered and dealt: the own fourteen tiles, thirteen backs at every other place and a few
/// discards each.
GameLayer* dealt_table() {
    auto& d = engine::Director::instance();
    auto scene = GameScene::create();
    d.run_with_scene(scene);
    step(kFrameMs);
    GameLayer* layer = scene->game_layer();
    if (!layer) return nullptr;
    g_GameData.SetMyChair(0);
    for (int chair = 0; chair < GAME_PLAYER; ++chair) g_GameData.cbDirection[chair] = static_cast<std::uint8_t>(chair);
    CMD_S_HandMahs hand{14, {0x11, 0x12, 0x13, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41}};
    send(*layer, SUB_S_HAND_MAHS, hand);
    for (std::uint8_t chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != 0) send(*layer, SUB_S_HAND_COUNT, CMD_S_HandCount{13, chair});
        CMD_S_PlayedMahs played{{0x19, 0x29, 0x39, 0x44, 0x45, 0x46}, 6, chair};
        send(*layer, SUB_S_PLAYED_MAHS, played);
    }
    step(kFrameMs);
    d.draw(true);
    return layer;
}

void BM_BuildTableScene(benchmark::State& state) {
    Window w;
    auto& d = engine::Director::instance();
    for (auto _ : state) {
        auto scene = GameScene::create();
        d.run_with_scene(scene);
        d.step();
        benchmark::DoNotOptimize(scene->game_layer());
    }
}
BENCHMARK(BM_BuildTableScene)->Unit(benchmark::kMillisecond);

void BM_StepWithAGameMessage(benchmark::State& state) {
    Window w;
    GameLayer* layer = dealt_table();
    if (!layer) {
        state.SkipWithError("no table layer");
        return;
    }
    std::uint8_t count = 13;
    for (auto _ : state) {
        count = count == 13 ? 14 : 13;
        send(*layer, SUB_S_HAND_COUNT, CMD_S_HandCount{count, 1});
        step(kFrameMs);
    }
}
BENCHMARK(BM_StepWithAGameMessage)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileAClaimedTileFlies(benchmark::State& state) {
    Window w;
    GameLayer* layer = dealt_table();
    if (!layer || !layer->mah_layer()) {
        state.SkipWithError("no tile area");
        return;
    }
    MahLayer& tiles = *layer->mah_layer();
    auto& d = engine::Director::instance();
    int frame = 0;
    for (auto _ : state) {
        // A flight lasts 0.5 s: a new one starts every 18 frames.
        if (frame++ % 18 == 0) {
            tiles.PlayingMahSet(DIRECTION_RIGHT, 0x27);
            tiles.PlayingMahAction(DIRECTION_BOTTOM, 0x8, 1);
        }
        step(kFrameMs);
        d.draw();
    }
}
BENCHMARK(BM_FrameWhileAClaimedTileFlies)->Unit(benchmark::kMillisecond);

void BM_WholeRedrawOfTheDealtTable(benchmark::State& state) {
    Window w;
    if (!dealt_table()) {
        state.SkipWithError("no table layer");
        return;
    }
    auto& d = engine::Director::instance();
    for (auto _ : state) d.draw(true);
}
BENCHMARK(BM_WholeRedrawOfTheDealtTable)->Unit(benchmark::kMillisecond);

} // namespace
