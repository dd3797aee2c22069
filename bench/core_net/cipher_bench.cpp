// Scrambling and unscrambling 2-KB packets, with memcpy of the same bytes as the floor. The key chain is serial
// (each word's key depends on the word before), so about 2 cycles a byte is the expected limit.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/net/client_packet_codec.h"
#include "core/net/packet_head.h"
#include "core/net/server_packet_codec.h"
#include "test_cipher.h"

namespace {

constexpr int kPacket = kPacketHeadSize + kMaxPayloadSize;

void fill(unsigned char* packet) {
    for (int i = 0; i < kSendBufferSize; ++i) {
        packet[i] = static_cast<unsigned char>(i * 31 + 7);
    }
}

void report(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPacket);
    state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPacket * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_memcpy_2KB(benchmark::State& state) {
    unsigned char from[kSendBufferSize];
    unsigned char to[kSendBufferSize];
    fill(from);
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        std::memcpy(to, from, kPacket);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(to);
    report(state);
}
BENCHMARK(BM_memcpy_2KB);

// In place, packet after packet: the codec's state moves on as on a live connection.
void BM_client_EncryptBuffer_2KB(benchmark::State& state) {
    client_packet_codec codec(test_cipher());
    unsigned char packet[kSendBufferSize];
    fill(packet);
    codec.EncryptBuffer(packet, kPacket, sizeof packet); // the key-carrying first packet is not the steady state
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.EncryptBuffer(packet, kPacket, sizeof packet));
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_client_EncryptBuffer_2KB);

void BM_client_CrevasseBuffer_2KB(benchmark::State& state) {
    client_packet_codec codec(test_cipher());
    unsigned char packet[kSendBufferSize];
    fill(packet);
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.CrevasseBuffer(packet, kPacket, sizeof packet));
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_client_CrevasseBuffer_2KB);

void BM_server_encode_2KB(benchmark::State& state) {
    server_packet_codec codec(test_cipher());
    unsigned char packet[kSendBufferSize];
    fill(packet);
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.encode(packet, kPacket, sizeof packet));
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_server_encode_2KB);

void BM_server_decode_2KB(benchmark::State& state) {
    server_packet_codec codec(test_cipher());
    unsigned char packet[kSendBufferSize];
    fill(packet);
    codec.decode(packet, kPacket + kPacketKeySize, sizeof packet); // takes the key: later packets carry none
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.decode(packet, kPacket, sizeof packet));
        benchmark::ClobberMemory();
    }
    report(state);
}
BENCHMARK(BM_server_decode_2KB);

} // namespace
