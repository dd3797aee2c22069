#include "core/net/client_packet_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/net/packet_head.h"
#include "test_cipher.h"
#include "wire_bytes.h"

namespace {

struct client_codec : testing::Test {
    client_packet_codec codec{test_cipher()};

    bytes encrypt(std::uint16_t main, std::uint16_t sub, const bytes& payload) {
        unsigned char buffer[kSendBufferSize] = {};
        write_packet_head(buffer, {0, 0, 0, {main, sub}});
        std::copy(payload.begin(), payload.end(), buffer + 8);
        const int length = codec.EncryptBuffer(buffer, 8 + static_cast<int>(payload.size()), sizeof buffer);
        EXPECT_GT(length, 0);
        return bytes(buffer, buffer + std::max(length, 0));
    }

    bool crevasse(const bytes& wire, bytes& plain) {
        unsigned char buffer[kMaxPacketSize + kMaxPadSize] = {};
        std::memcpy(buffer, wire.data(), wire.size());
        const bool ok = codec.CrevasseBuffer(buffer, static_cast<int>(wire.size()), sizeof buffer);
        plain.assign(buffer, buffer + wire.size());
        return ok;
    }
};

TEST_F(client_codec, generator_takes_the_high_half_of_the_linear_step) {
    struct row {
        std::uint16_t x, g;
    };
    for (const row r :
         {row{0x0000, 0x3C6E}, row{0x0001, 0x3C88}, row{0x1D2C, 0x215B}, row{0x8000, 0xEF75}, row{0xFFFF, 0xA262}}) {
        EXPECT_EQ(codec.SeedRandMap(r.x), r.g) << std::hex << r.x;
    }
}

TEST_F(client_codec, byte_maps_roll_their_offsets_and_wrap) {
    struct row {
        int call;
        std::uint8_t in, send_out, recv_out;
    };
    // Input cycles 00 00 10 FF; call 52 is offset 260 = 4 mod 256.
    const row rows[] = {{0, 0x00, 0x69, 0x4B},
                        {1, 0x00, 0xD1, 0x46},
                        {2, 0x10, 0x92, 0xB1},
                        {3, 0xFF, 0x68, 0xB6},
                        {51, 0xFF, 0xE8, 0xC6},
                        {52, 0x00, 0xE0, 0x47},
                        {53, 0x00, 0x04, 0x42}};
    const std::uint8_t cycle[] = {0x00, 0x00, 0x10, 0xFF};
    const row* next = rows;
    for (int call = 0; call < 60; ++call) {
        const std::uint8_t sent = codec.MapSendByte(cycle[call % 4]);
        const std::uint8_t read = codec.MapRecvByte(cycle[call % 4]);
        if (next != std::end(rows) && next->call == call) {
            EXPECT_EQ(sent, next->send_out) << call;
            EXPECT_EQ(read, next->recv_out) << call;
            ++next;
        }
    }
    EXPECT_EQ(codec.send_offset(), 44); // 60 * 5 mod 256
    EXPECT_EQ(codec.recv_offset(), 44);
}

TEST_F(client_codec, packets_of_a_connection_match_the_wire) {
    struct row {
        std::uint16_t main, sub;
        bytes payload;
        const bytes& wire;
        std::uint8_t send_offset;
        std::uint32_t send_key;
    };
    const row rows[] = {
        {0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50}, wire::kFirst, 45, 0xBAABBACA},
        {6, 7, {0xAA, 0xBB, 0xCC, 0xDD}, wire::kSecond, 85, 0x41547DA2},
        {1, 2, {}, wire::kThird, 105, 0xB3D3CF8F},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.main);
        EXPECT_EQ(encrypt(r.main, r.sub, r.payload), r.wire);
        EXPECT_EQ(codec.send_offset(), r.send_offset);
        EXPECT_EQ(codec.send_key(), r.send_key);
    }
    EXPECT_EQ(codec.packet_count(), 3);
    EXPECT_EQ(codec.recv_key(), 0x8401E267u); // the first packet's key starts the receive chain too
}

TEST_F(client_codec, first_packet_carries_its_key_plain_and_counts_it_in_the_size) {
    const bytes first = encrypt(0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50});
    ASSERT_EQ(first.size(), 17u);
    EXPECT_EQ(first[0], 17);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[3], 0x44);
    EXPECT_EQ(bytes(first.begin() + 8, first.begin() + 12), (bytes{0x67, 0xE2, 0x01, 0x84}));

    const bytes second = encrypt(6, 7, {0xAA, 0xBB, 0xCC, 0xDD});
    ASSERT_EQ(second.size(), 12u);
    EXPECT_EQ(second[0], 12);
}

TEST_F(client_codec, long_packet_wraps_the_offset_many_times) {
    encrypt(0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50});
    encrypt(6, 7, {0xAA, 0xBB, 0xCC, 0xDD});
    encrypt(1, 2, {});
    bytes payload(300);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        payload[i] = static_cast<std::uint8_t>(i * 7);
    }
    const bytes wire = encrypt(0x0203, 0x0405, payload);
    ASSERT_EQ(wire.size(), 308u);
    const std::pair<int, std::uint8_t> expected[] = {{0, 0x34},
                                                     {1, 0x01},
                                                     {2, 0x94},
                                                     {3, 0x44},
                                                     {4, 0x54},
                                                     {5, 0x9E},
                                                     {100, 0x82},
                                                     {200, 0xE2},
                                                     {255, 0x18},
                                                     {256, 0xBC},
                                                     {303, 0xB0},
                                                     {304, 0x98},
                                                     {305, 0x41},
                                                     {306, 0x9A},
                                                     {307, 0xB1}};
    for (const auto& [offset, value] : expected) {
        EXPECT_EQ(wire[offset], value) << offset;
    }
    EXPECT_EQ(codec.send_offset(), 89);
    EXPECT_EQ(codec.send_key(), 0x7E1F7D50u);
}

TEST_F(client_codec, reset_starts_a_new_key_carrying_packet) {
    encrypt(0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50});
    encrypt(6, 7, {0xAA, 0xBB, 0xCC, 0xDD});
    codec.reset();
    EXPECT_EQ(codec.packet_count(), 0);
    EXPECT_EQ(codec.send_key(), 0x13579BDFu);
    EXPECT_EQ(codec.recv_key(), 0x13579BDFu);
    EXPECT_EQ(encrypt(0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50}), wire::kFirst);
}

TEST_F(client_codec, replies_unscramble_with_pads_from_the_receive_key) {
    encrypt(0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50});
    struct row {
        const bytes& wire;
        bytes plain;
        std::uint32_t recv_key; // equals the server's send key after the same packet
        std::uint8_t recv_offset;
    };
    const row rows[] = {
        {wire::kReplyOne, {0x0B, 0x00, 0xF7, 0x44, 0x00, 0x01, 0x00, 0x02, 0x01, 0x02, 0x03}, 0xDE288DD1, 35},
        {wire::kKeepAlive,
         {0x0E, 0x00, 0xD8, 0x44, 0x00, 0x00, 0x01, 0x00, 0x09, 0x08, 0x07, 0x06, 0x05, 0x04},
         0x9F56A8C5,
         85},
        {wire::kReplyThree,
         {0x11, 0x00, 0xDB, 0x44, 0x0B, 0x0A, 0x0D, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         0x3F14767B,
         150},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.wire.size());
        bytes plain;
        EXPECT_TRUE(crevasse(r.wire, plain));
        EXPECT_EQ(plain, r.plain);
        EXPECT_EQ(codec.recv_key(), r.recv_key);
        EXPECT_EQ(codec.recv_offset(), r.recv_offset);
    }
}

TEST_F(client_codec, reply_before_the_first_packet_uses_the_initial_key) {
    bytes plain;
    EXPECT_TRUE(crevasse(wire::kBeforeFirst, plain));
    EXPECT_EQ(plain, (bytes{0x0A, 0x00, 0x18, 0x44, 0x05, 0x00, 0x06, 0x00, 0x77, 0x66}));
    EXPECT_EQ(codec.recv_key(), 0xF29117D1u);
}

TEST_F(client_codec, failed_check_byte_is_reported) {
    bytes damaged = wire::kBeforeFirst;
    damaged[2] ^= 0x01;
    bytes plain;
    EXPECT_FALSE(crevasse(damaged, plain));
}

TEST_F(client_codec, refuses_buffers_too_small_for_pad_or_key_and_short_packets) {
    unsigned char buffer[32] = {};
    EXPECT_FALSE(codec.CrevasseBuffer(buffer, 11, 13)); // needs 11 + 3
    EXPECT_FALSE(codec.CrevasseBuffer(buffer, 7, 32));
    EXPECT_EQ(codec.EncryptBuffer(buffer, 13, 16), -1); // the key needs 13 + 4
    EXPECT_EQ(codec.EncryptBuffer(buffer, 7, 32), -1);
    EXPECT_EQ(codec.packet_count(), 0);
}

} // namespace
