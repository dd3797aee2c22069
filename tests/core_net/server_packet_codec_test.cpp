/*
 * Tests the server's half of the cipher, first against fixed wire bytes and then against the
 * client's codec. Each direction has its own key and rolling offset, which move on with each
 * packet, so packets must pass through a codec in stream order. The client's first packet carries
 * the key: decode() picks it up and removes it, and build() follows it from then on. Errors come
 * back as a length of -1.
 */
#include "core/net/server_packet_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "core/net/client_packet_codec.h"
#include "test_cipher.h"
#include "wire_bytes.h"

namespace {

struct server_codec : testing::Test {
    server_packet_codec codec{test_cipher()};

    // Decoding works in place, so the wire bytes are copied into a larger buffer with room for
    // padding. The length returned may be less than the wire's, and a result of -1 leaves `plain`
    // empty.
    int decode(const bytes& wire, bytes& plain) {
        unsigned char buffer[kMaxFirstPacketSize + kMaxPadSize] = {};
        std::memcpy(buffer, wire.data(), wire.size());
        const int length = codec.decode(buffer, static_cast<int>(wire.size()), sizeof buffer);
        plain.assign(buffer, buffer + std::max(length, 0));
        return length;
    }

    bytes build(std::uint16_t main, std::uint16_t sub, const bytes& payload) {
        unsigned char buffer[kMaxPacketSize + kMaxPadSize] = {};
        const int length =
            codec.build(main, sub, payload.data(), static_cast<int>(payload.size()), buffer, sizeof buffer);
        EXPECT_GT(length, 0);
        return bytes(buffer, buffer + std::max(length, 0));
    }
};

TEST_F(server_codec, reads_the_clients_packets_taking_the_key_from_the_first) {
    struct row {
        const bytes& wire;
        bytes plain;
    };
    // The rows depend on one another, as one codec reads them in turn. The first shrinks from 17
    // bytes to 13: the 4 key bytes are taken out and the size field is rewritten to 0x0D.
    const row rows[] = {
        {wire::kFirst, {0x0D, 0x00, 0x06, 0x44, 0x02, 0x01, 0x04, 0x03, 0x10, 0x20, 0x30, 0x40, 0x50}},
        {wire::kSecond, {0x0C, 0x00, 0xE5, 0x44, 0x06, 0x00, 0x07, 0x00, 0xAA, 0xBB, 0xCC, 0xDD}},
        {wire::kThird, {0x08, 0x00, 0xFD, 0x44, 0x01, 0x00, 0x02, 0x00}},
    };
    EXPECT_FALSE(codec.has_client_key());
    for (const row& r : rows) {
        SCOPED_TRACE(r.wire.size());
        bytes plain;
        EXPECT_EQ(decode(r.wire, plain), static_cast<int>(r.plain.size()));
        EXPECT_EQ(plain, r.plain);
    }
    EXPECT_TRUE(codec.has_client_key());
    EXPECT_EQ(codec.recv_key(), 0xB3D3CF8Fu); // the client's send key after its third packet
    EXPECT_EQ(codec.recv_offset(), 105);
}

TEST_F(server_codec, writes_what_the_clients_receive_chain_expects) {
    bytes plain;
    // Needed first: the expected replies start from the key in this packet, and without it build()
    // would still use the initial key.
    ASSERT_EQ(decode(wire::kFirst, plain), 13);
    struct row {
        std::uint16_t main, sub;
        bytes payload;
        const bytes& wire;
        std::uint32_t send_key;
    };
    const row rows[] = {
        {0x0100, 0x0200, {1, 2, 3}, wire::kReplyOne, 0xDE288DD1},
        {0, 1, {9, 8, 7, 6, 5, 4}, wire::kKeepAlive, 0x9F56A8C5},
        {0x0A0B, 0x0C0D, bytes(9, 0xFF), wire::kReplyThree, 0x3F14767B},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.main);
        EXPECT_EQ(build(r.main, r.sub, r.payload), r.wire);
        // Checking the key after each packet shows which one first went wrong, where the bytes
        // alone would only show that the chain had broken by then.
        EXPECT_EQ(codec.send_key(), r.send_key);
    }
    EXPECT_EQ(codec.send_offset(), 150);
}

TEST_F(server_codec, writes_from_the_initial_key_until_the_client_has_sent) {
    EXPECT_EQ(build(5, 6, {0x77, 0x66}), wire::kBeforeFirst);
}

TEST_F(server_codec, refuses_short_packets_and_failed_check_bytes) {
    bytes plain;
    // 11 bytes with a correct kind, but a first packet needs at least 8 header + 4 key = 12.
    const bytes no_room_for_key{0x0B, 0x00, 0x00, 0x44, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(decode(no_room_for_key, plain), -1);
    bytes damaged = wire::kFirst;
    // Changes one bit of the check byte and leaves size and kind as they were, so only the check
    // can refuse it.
    damaged[2] ^= 0x80;
    EXPECT_EQ(decode(damaged, plain), -1);

    unsigned char buffer[16] = {};
    // One byte less than a header.
    EXPECT_EQ(codec.encode(buffer, 7, sizeof buffer), -1);
    // 14 + 2 + 3 = 19, more than the 16 bytes offered as capacity.
    EXPECT_EQ(codec.encode(buffer, 14, 16), -1); // 14 needs 2 pad bytes + slack of 3
    // The size has to be refused before any copying, since `buffer` holds far less than the
    // payload size given.
    EXPECT_EQ(codec.build(1, 1, buffer, kMaxPayloadSize + 1, buffer, sizeof buffer), -1);
}

TEST_F(server_codec, refuses_everything_with_maps_that_are_not_permutations) {
    CipherConstants broken = test_cipher();
    // Two equal entries map two values to one, so the map cannot be undone. Only a receive map is
    // damaged, yet the codec refuses both decoding and building.
    broken.recv_byte_map[0] = broken.recv_byte_map[1];
    server_packet_codec refusing(broken);
    EXPECT_FALSE(refusing.valid());
    unsigned char buffer[kMaxFirstPacketSize + kMaxPadSize] = {};
    std::memcpy(buffer, wire::kFirst.data(), wire::kFirst.size());
    EXPECT_EQ(refusing.decode(buffer, static_cast<int>(wire::kFirst.size()), sizeof buffer), -1);
    EXPECT_EQ(refusing.build(1, 1, nullptr, 0, buffer, sizeof buffer), -1);
}

// Both chains and both rolling offsets stay in step over a long, mixed exchange in both directions.
TEST(server_and_client_codecs, stay_in_step_over_a_long_exchange) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        client_packet_codec client(test_cipher());
        server_packet_codec server(test_cipher());
        for (int i = 0; i < 300; ++i) {
            const int size = static_cast<int>(random() % (kMaxPayloadSize + 1));
            bytes payload(static_cast<std::size_t>(size));
            for (auto& b : payload) {
                b = static_cast<std::uint8_t>(random());
            }
            const auto main = static_cast<std::uint16_t>(random());
            const auto sub = static_cast<std::uint16_t>(random());
            unsigned char packet[kSendBufferSize] = {};
            // The first packet is always the client's: the server's chain follows its key from then on.
            if (i == 0 || random() % 2 == 0) {
                // Only the command is filled in here. EncryptBuffer() supplies the size, check
                // byte and kind, and adds the key to the first packet.
                write_packet_head(packet, {0, 0, 0, {main, sub}});
                std::copy(payload.begin(), payload.end(), packet + 8);
                const int wire = client.EncryptBuffer(packet, 8 + size, sizeof packet);
                // For i = 0 the wire length is 4 more than 8 + size because of the key; after
                // decoding, both cases give 8 + size again.
                ASSERT_EQ(server.decode(packet, wire, sizeof packet), 8 + size);
            } else {
                const int wire = server.build(main, sub, payload.data(), size, packet, sizeof packet);
                // The server's packets carry no key, so the length is the same before and after
                // scrambling.
                ASSERT_EQ(wire, 8 + size);
                ASSERT_TRUE(client.CrevasseBuffer(packet, wire, sizeof packet));
            }
            // Both branches leave the decoded packet in `packet`, so one set of checks serves both
            // directions.
            const struct_packet_head head = read_packet_head(packet);
            ASSERT_EQ(head.command.main, main);
            ASSERT_EQ(head.command.sub, sub);
            ASSERT_EQ(bytes(packet + 8, packet + 8 + size), payload);
        }
        // Compared crosswise, as one side's send chain is the other's receive chain. Equal keys
        // and offsets mean that the next packet would be readable too.
        EXPECT_EQ(client.send_key(), server.recv_key());
        EXPECT_EQ(client.recv_key(), server.send_key());
        EXPECT_EQ(client.send_offset(), server.recv_offset());
        EXPECT_EQ(client.recv_offset(), server.send_offset());
    }
}

} // namespace
