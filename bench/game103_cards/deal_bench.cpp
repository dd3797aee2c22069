// The four bull hands of a table while the cards fly in: the deal started on every hand, one engine step of the
// flight, and a software frame of it (1280 x 720).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "software_window.h"

namespace {

using namespace Game103;

struct Window : bench_support::SoftwareWindow {
    Window() : SoftwareWindow({.asset_root = WLQP_ASSET_DIR "/", .manual_clock = true}) {}
};

/// Four hands where a table puts them (the other seats at half size) and the calculator, on a running scene.
struct Table {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    std::vector<HandNode*> hands;
    Table() {
        const engine::Vec2 places[4] = {{960, 800}, {380, 560}, {960, 200}, {1540, 560}};
        for (int seat = 0; seat < 4; ++seat) {
            auto hand = HandNode::CreatHandNode();
            hand->setSelfViewId(seat);
            hand->set_position(places[seat]);
            if (seat != 2) hand->set_scale(0.5f);
            scene->add_child(hand.get(), 1);
            hands.push_back(hand.get());
        }
        auto calc = CalculateNode::CreateCalculateNode();
        calc->set_position(960, 400);
        scene->add_child(calc.get(), 1);
        engine::Director::instance().run_with_scene(scene);
        engine::Director::instance().step();
    }
    void deal() {
        for (HandNode* hand : hands) {
            hand->setCards(hand == hands[2] ? std::vector<std::uint8_t>{0x0d, 0x27, 0x03, 0x1c, 0x2b}
                                            : std::vector<std::uint8_t>(5, 0x3e),
                           false);
            hand->initSendCardAni();
            hand->takeFirstCardsWithAni();
        }
    }
};

void BM_StartTheDealOnFourHands(benchmark::State& state) {
    Window w;
    Table table;
    for (auto _ : state) table.deal();
}
BENCHMARK(BM_StartTheDealOnFourHands)->Unit(benchmark::kMicrosecond);

void BM_StepOfTheFlight(benchmark::State& state) {
    Window w;
    Table table;
    auto& d = engine::Director::instance();
    table.deal();
    d.step();
    for (auto _ : state) {
        state.PauseTiming();
        table.deal();
        d.clock().advance(20);
        state.ResumeTiming();
        d.step();
    }
}
BENCHMARK(BM_StepOfTheFlight)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrameWithTheCardsFlying(benchmark::State& state) {
    Window w;
    Table table;
    auto& d = engine::Director::instance();
    table.deal();
    d.clock().advance(250);
    d.step();
    for (auto _ : state) d.draw(true);
}
BENCHMARK(BM_SoftwareFrameWithTheCardsFlying)->Unit(benchmark::kMillisecond);

} // namespace
