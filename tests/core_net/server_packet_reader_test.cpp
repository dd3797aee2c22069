/*
 * Tests server_packet_reader, which joins framing and decoding: append() takes stream bytes in
 * pieces of any size, and next() gives one decoded packet, asks for more, or refuses. The reader
 * works through the codec it is given, whose key chain moves on with each packet read. The tests
 * cover a stream cut into small pieces, the larger size limit of the first packet, and refusals
 * that last until reset().
 */
#include "core/net/server_packet_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "core/net/client_packet_codec.h"
#include "test_cipher.h"
#include "wire_bytes.h"

namespace {

struct server_reader : testing::Test {
    // Declared before the reader, which is constructed from it.
    server_packet_codec codec{test_cipher()};
    server_packet_reader reader{codec};

    void feed(const bytes& data) {
        ASSERT_EQ(reader.append(data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    }
};

TEST_F(server_reader, reads_a_clients_stream_cut_at_random) {
    bytes stream = wire::kFirst;
    stream.insert(stream.end(), wire::kSecond.begin(), wire::kSecond.end());
    stream.insert(stream.end(), wire::kThird.begin(), wire::kThird.end());
    struct expected {
        std::uint16_t main, sub;
        bytes payload;
    };
    const std::vector<expected> packets{
        {0x0102, 0x0304, {0x10, 0x20, 0x30, 0x40, 0x50}}, {6, 7, {0xAA, 0xBB, 0xCC, 0xDD}}, {1, 2, {}}};
    for (unsigned seed : {3u, 5u, 8u}) {
        SCOPED_TRACE(seed);
        // Makes the reader expect a key-carrying first packet again, so the same stream can be
        // read once per seed.
        reader.reset();
        std::mt19937 random(seed);
        std::size_t next = 0;
        for (std::size_t at = 0; at < stream.size();) {
            // Chunks have 1 to 7 bytes, less than a header, so even the 8-byte third packet cannot
            // arrive in one piece.
            const std::size_t chunk = std::min<std::size_t>(1 + random() % 7, stream.size() - at);
            feed(bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + chunk)));
            at += chunk;
            received_packet packet{};
            while (reader.next(packet) == server_packet_reader::status::packet) {
                // Stops on a surplus packet before it would index past the expected list.
                ASSERT_LT(next, packets.size());
                EXPECT_EQ(packet.command.main, packets[next].main);
                EXPECT_EQ(packet.command.sub, packets[next].sub);
                EXPECT_EQ(bytes(packet.data, packet.data + packet.size), packets[next].payload);
                ++next;
            }
        }
        EXPECT_EQ(next, packets.size());
    }
}

TEST_F(server_reader, only_the_first_packet_may_carry_a_key) {
    client_packet_codec client(test_cipher());
    unsigned char packet[kSendBufferSize] = {};
    write_packet_head(packet, {0, 0, 0, {1, 1}});
    // The largest packet, 2056 bytes, grows by the 4-byte key to 2060, which is accepted only in
    // first place.
    int length = client.EncryptBuffer(packet, kMaxPacketSize, sizeof packet);
    ASSERT_EQ(length, kMaxFirstPacketSize);
    feed(bytes(packet, packet + length));
    received_packet read{};
    ASSERT_EQ(reader.next(read), server_packet_reader::status::packet);
    EXPECT_EQ(read.size, kMaxPayloadSize);

    bytes oversize{0x0C, 0x08, 0x00, 0x44}; // 2060 again, without a key this time
    // Four bytes are enough for the refusal. From the second packet on the limit is 2056, so the
    // size alone decides and no body is awaited.
    feed(oversize);
    EXPECT_EQ(reader.next(read), server_packet_reader::status::refused);
}

TEST_F(server_reader, refusals_stick) {
    struct row {
        const char* what;
        bytes data;
    };
    bytes damaged = wire::kFirst;
    damaged[2] ^= 0x10;
    // The rows fail at different points: 11 bytes are short of the 12 needed, 0x45 is not the
    // kind, 0x080D is 2061 and so one over the limit, and the last passes the header checks but
    // fails when decoded.
    const row rows[] = {
        {"first packet without room for a key", {0x0B, 0x00, 0x00, 0x44, 0, 0, 0, 0, 0, 0, 0}},
        {"wrong kind", {0x11, 0x00, 0x06, 0x45}},
        {"size over the first packet's limit", {0x0D, 0x08, 0x06, 0x44}},
        {"failed check byte", damaged},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        reader.reset();
        feed(r.data);
        received_packet read{};
        EXPECT_EQ(reader.next(read), server_packet_reader::status::refused);
        // append() still takes the bytes, as feed() asserts, but next() goes on refusing: an
        // intact packet does not repair a stream whose place has been lost.
        feed(wire::kFirst);
        EXPECT_EQ(reader.next(read), server_packet_reader::status::refused);
    }
}

} // namespace
