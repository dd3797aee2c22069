// A keep-alive's round trip through a loopback server and the client as the app runs it: the owner pumps the
// socket from a 10-ms engine timer and the socket thread polls every millisecond, so the round trip is bounded
// by about 11 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/net/game_socket.h"
#include "engine/scene/director.h"
#include "loopback_server.h"
#include "test_cipher.h"

namespace {

struct QuietOwner final : class_game_socket_callback {
    void on_socket_connect(int) override {}
    void on_socket_close(int) override {}
    void on_socket_receive(int, int, unsigned char*, int) override {}
};

void BM_KeepAliveRoundTrip(benchmark::State& state) {
    auto& d = engine::Director::instance();
    d.reset();
    class_game_socket::set_cipher(test_cipher());
    loopback_server server(test_cipher());
    QuietOwner owner;
    class_game_socket socket;
    socket.set_socket_callback(&owner);
    auto scene = engine::Scene::create();
    d.run_with_scene(scene);
    scene->schedule([&](float) { socket.update(); }, 0.01f, "pump");
    auto pump_until = [&](auto done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            d.advance();
            server.poll();
        }
        return done();
    };
    if (!socket.socket_connect("127.0.0.1", server.port()) || !pump_until([&] { return socket.socket_active(); })) {
        state.SkipWithError("no connection");
        return;
    }
    socket.send_data(1, 1); // the client speaks first: its first packet carries the key
    if (!pump_until([&] { return !server.packets().empty(); })) {
        state.SkipWithError("the server heard nothing");
        return;
    }
    const bytes payload = {1, 2, 3, 4};
    for (auto _ : state) {
        size_t before = server.packets().size();
        auto start = std::chrono::steady_clock::now();
        server.send_packet(0, 1, payload);
        if (!pump_until([&] { return server.packets().size() > before; })) {
            state.SkipWithError("no echo");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    socket.socket_close();
    d.reset();
}
BENCHMARK(BM_KeepAliveRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
