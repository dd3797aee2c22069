// The bull table as a player sees it at a full table: the scene built when the table is entered, one tick that
// handles a game message, a software frame while the cards fly in, and a whole redraw (1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "Game103/game_layer.h"
#include "Game103/game_records.h"
#include "Game103/game_scene.h"
#include "core/net/frame_records.h"
#include "core/net/game_user_data.h"
#include "core/net/room_records.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "software_window.h"

namespace {

using namespace Game103;

constexpr double kFrameMs = 25;
constexpr std::uint32_t kOwnUser = 5001;
constexpr std::uint16_t kOwnChair = 0;

struct Window : bench_support::SoftwareWindow {
    Window() : SoftwareWindow({.asset_root = WLQP_ASSET_DIR "/", .manual_clock = true}) {}
};

void step(double ms) {
    auto& d = engine::Director::instance();
    d.clock().advance(ms);
    d.step();
}

int channel(GameLayer& layer, std::uint16_t main, std::uint16_t sub, unsigned char* data, int size) {
    const CMD_Command command{main, sub};
    return layer.on_channel_message(&command, data, size);
}

template <typename Record>
void send(GameLayer& layer, int sub, const Record& record) {
    unsigned char bytes[sizeof(Record)];
    std::memcpy(bytes, &record, sizeof bytes);
    layer.on_game_message(sub, bytes, static_cast<int>(sizeof bytes));
}

/// Four players seated at the layer's table through the game channel, the own one at chair 0.
bool seat_four_players(GameLayer& layer) {
    tagChannelServerInfo info{.user_id = kOwnUser, .table_id = 1, .chair_id = kOwnChair, .chair_count = GAME_PLAYER};
    if (channel(layer,
                CHANNEL_MAIN_CONFIG,
                CHANNEL_SUB_SERVER_INFO,
                reinterpret_cast<unsigned char*>(&info),
                sizeof info) != 1) {
        return false;
    }
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        tagUserData user;
        user.user_id = kOwnUser + chair;
        user.table_id = 1;
        user.chair_id = chair;
        user.user_status = kUserStatusPlaying;
        user.gold = 250000;
        user.face_id = 1 + chair;
        std::snprintf(user.nickname, sizeof user.nickname, "player%d", chair);
        std::optional<wire_payload> come = write_user_come(channel_record_of(user), kMaxChannelData);
        if (!come ||
            channel(layer, CHANNEL_MAIN_USER, CHANNEL_SUB_USER_COME, come->data(), static_cast<int>(come->size())) !=
                1) {
            return false;
        }
    }
    return layer.get_self_chair_id() == kOwnChair;
}

/// A round started at a full table: everyone in, the banker chosen, every bet down; the deal is left to the caller.
GameLayer* started_table() {
    auto scene = GameScene::create();
    engine::Director::instance().run_with_scene(scene);
    step(kFrameMs);
    GameLayer* layer = scene->game_layer();
    if (!layer || !seat_four_players(*layer)) return nullptr;
    send(*layer, SUB_S_RESET_GAME, CMD_ResetGame{{1, 1, 1, 1}});
    send(*layer, SUB_S_GAME_START, CMD_GameStart{0, 2, 100});
    for (std::uint8_t chair = 0; chair < GAME_PLAYER; ++chair) {
        if (chair != 2) send(*layer, SUB_S_DOWN_CHIP, CMD_DownChip{chair, 400});
    }
    step(kFrameMs);
    return layer;
}

void deal(GameLayer& layer) { send(layer, SUB_S_HAND_CARD, CMD_HandCard{{0x0d, 0x27, 0x03, 0x1c, 0x2b}}); }

/// A started table whose cards have all landed.
GameLayer* dealt_table() {
    GameLayer* layer = started_table();
    if (!layer) return nullptr;
    deal(*layer);
    for (int i = 0; i < 120; ++i) step(kFrameMs); // three seconds: the flight and the banker's animation end
    engine::Director::instance().draw(true);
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

// A bet of another player: its chip and the chip sound.
void BM_StepWithAGameMessage(benchmark::State& state) {
    Window w;
    GameLayer* layer = dealt_table();
    if (!layer) {
        state.SkipWithError("no table layer");
        return;
    }
    std::int64_t amount = 400;
    for (auto _ : state) {
        amount = amount == 400 ? 800 : 400;
        send(*layer, SUB_S_DOWN_CHIP, CMD_DownChip{1, amount});
        step(kFrameMs);
    }
}
BENCHMARK(BM_StepWithAGameMessage)->Unit(benchmark::kMicrosecond);

// The deal's last card lands 0.58 s after the first leaves: a new deal starts every 22 frames, so that every frame
// has cards in flight.
void BM_FrameWhileTheCardsFly(benchmark::State& state) {
    Window w;
    GameLayer* layer = started_table();
    if (!layer) {
        state.SkipWithError("no table layer");
        return;
    }
    auto& d = engine::Director::instance();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 22 == 0) deal(*layer);
        step(kFrameMs);
        d.draw();
    }
}
BENCHMARK(BM_FrameWhileTheCardsFly)->Unit(benchmark::kMillisecond);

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
