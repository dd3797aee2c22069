// Round trips through the engine's network clients over loopback, replies delivered by engine steps as in the
// game (pumped back to back here, so the figures show the clients' own cost, not the 10-ms step).
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/net/http_client.h"
#include "engine/net/web_socket.h"
#include "engine/scene/director.h"
#include "raw_http_server.h"
#include "websocket_echo_server.h"

namespace {

// Steps the director until the condition holds, without pausing between steps. There is no time
// limit, so the condition has to be one that a step's callbacks will make true.
template <typename Condition>
void pump_until(Condition done) {
    while (!done()) engine::Director::instance().step();
}

// The callbacks run inside the director's steps, on the thread that also reads these fields in
// pump_until, so they need no lock.
class Counter : public engine::WebSocketDelegate {
public:
    void on_open(engine::WebSocket*) override { open = true; }
    void on_message(engine::WebSocket*, const std::string&) override { ++messages; }
    bool open = false;
    long messages = 0;
};

void BM_WebSocketEchoRoundTrip(benchmark::State& state) {
    net_test::WebSocketEchoServer server;
    Counter counter;
    // Declared after the server and the counter, the socket is destroyed before both.
    engine::WebSocket socket(&counter);
    socket.open(server.url());
    pump_until([&] { return counter.open; });
    const std::string text(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        // The count is taken before sending, so the echo is recognised as the first message beyond
        // it.
        const long before = counter.messages;
        socket.send(text);
        pump_until([&] { return counter.messages > before; });
    }
    // The text travels out and back, so a 64-byte message counts as 128 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_WebSocketEchoRoundTrip)->Arg(64)->Arg(16 << 10)->UseRealTime();

void BM_WebSocketBurstOf100(benchmark::State& state) {
    net_test::WebSocketEchoServer server;
    Counter counter;
    engine::WebSocket socket(&counter);
    socket.open(server.url());
    pump_until([&] { return counter.open; });
    for (auto _ : state) {
        const long before = counter.messages;
        // All hundred messages are sent before any step is made, so this measures a burst and not
        // a hundred separate round trips.
        for (int i = 0; i < 100; ++i) socket.send("{\"cmd\":\"heart\",\"delay\":85}");
        pump_until([&] { return counter.messages >= before + 100; });
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_WebSocketBurstOf100)->UseRealTime();

void BM_HttpGetRoundTrip(benchmark::State& state) {
    const std::string body(1024, 'b');
    net_test::RawHttpServer server(
        [&](const net_test::ReceivedRequest&) { return net_test::Answer{.bytes = net_test::http_reply(200, body)}; });
    engine::HttpClient client;
    for (auto _ : state) {
        bool done = false;
        client.send({.url = server.url("/game/notice"), .on_response = [&](engine::HttpResponse*) { done = true; }});
        // Waiting here also keeps `done` alive until the response callback, which holds it by
        // reference, has run.
        pump_until([&] { return done; });
    }
}
BENCHMARK(BM_HttpGetRoundTrip)->UseRealTime();

} // namespace
