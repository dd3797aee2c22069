/*
 * Tests packet_framer, which gathers stream bytes and gives back whole packets using only the size
 * and kind in the header; no cipher is involved. The tests append bytes, ask peek() for a verdict
 * and remove a packet with take(). They cover the header's limits, streams cut at odd places, and
 * what happens when a buffer is full or too small.
 */
#include "core/net/packet_framer.h"

#include <gtest/gtest.h>

#include <random>

#include "wire_bytes.h"

namespace {

// Writes the size low byte first: 777 is 0x0309 and becomes 09 03. Byte 2 keeps the fill value,
// because the framer does not judge it. `size` must be at least 8 for the result to count as a
// packet.
bytes framed(int size, std::uint8_t fill) {
    bytes packet(static_cast<std::size_t>(size), fill);
    packet[0] = static_cast<std::uint8_t>(size);
    packet[1] = static_cast<std::uint8_t>(size >> 8);
    packet[3] = 0x44;
    return packet;
}

TEST(packet_framer, judges_the_header_before_the_body) {
    struct row {
        const char* what;
        bytes front;
        packet_framer::state expected;
    };
    // The verdict needs four bytes, as the kind is the fourth; three are incomplete whatever they
    // hold. Sizes from 8 to 2056 pass, and a bad header is refused at once, without waiting for
    // its body.
    const row rows[] = {
        {"nothing", {}, packet_framer::state::incomplete},
        {"three bytes", {0x08, 0x00, 0x00}, packet_framer::state::incomplete},
        {"kind 0x45", {0x08, 0x00, 0x00, 0x45}, packet_framer::state::refused},
        {"kind 0x00", {0x08, 0x00, 0x00, 0x00, 1, 2, 3, 4}, packet_framer::state::refused},
        {"size 2057", {0x09, 0x08, 0x00, 0x44}, packet_framer::state::refused},
        {"size 65535", {0xFF, 0xFF, 0x00, 0x44}, packet_framer::state::refused},
        {"size 7", {0x07, 0x00, 0x00, 0x44, 1, 2, 3}, packet_framer::state::refused},
        {"size 0", {0x00, 0x00, 0x00, 0x44}, packet_framer::state::refused},
        {"size 2056 header only", {0x08, 0x08, 0x00, 0x44, 0, 0, 0, 0}, packet_framer::state::incomplete},
        {"header-only packet", {0x08, 0x00, 0x00, 0x44, 0, 0, 0, 0}, packet_framer::state::ready},
    };
    for (const row& r : rows) {
        packet_framer framer;
        framer.append(r.front.data(), static_cast<int>(r.front.size()));
        EXPECT_EQ(framer.peek(), r.expected) << r.what;
    }
}

TEST(packet_framer, refused_header_stays_and_blocks_what_follows) {
    packet_framer framer;
    const bytes bad{0x0C, 0x00, 0x00, 0x43, 0, 0, 0, 0, 0, 0, 0, 0};
    const bytes good = framed(12, 0x5A);
    framer.append(bad.data(), static_cast<int>(bad.size()));
    framer.append(good.data(), static_cast<int>(good.size()));
    unsigned char out[kMaxPacketSize];
    // The framer does not search for the next good header: nothing is taken and both packets, 12 +
    // 12 = 24 bytes, stay in the buffer.
    EXPECT_EQ(framer.take(out, sizeof out), 0);
    EXPECT_EQ(framer.peek(), packet_framer::state::refused);
    EXPECT_EQ(framer.fill(), 24);
}

TEST(packet_framer, splits_and_merges_a_stream_cut_at_random) {
    std::vector<bytes> sent;
    bytes stream;
    // Includes the smallest and largest sizes, 8 and 2056, next to each other, so one chunk may
    // hold several packets or a small part of one.
    for (int size : {8, 9, 10, 11, 12, 100, 2056, 8, 777, 2055, 13}) {
        sent.push_back(framed(size, static_cast<std::uint8_t>(size)));
        stream.insert(stream.end(), sent.back().begin(), sent.back().end());
    }
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        packet_framer framer;
        std::vector<bytes> received;
        for (std::size_t at = 0; at < stream.size();) {
            const std::size_t chunk = std::min<std::size_t>(1 + random() % 300, stream.size() - at);
            // The whole chunk must fit, because the loop below leaves at most one unfinished
            // packet behind.
            ASSERT_EQ(framer.append(stream.data() + at, static_cast<int>(chunk)), static_cast<int>(chunk));
            at += chunk;
            unsigned char out[kMaxPacketSize];
            while (framer.peek() == packet_framer::state::ready) {
                const int size = framer.take(out, sizeof out);
                received.emplace_back(out, out + size);
            }
            // After the loop only an incomplete packet may remain; a refusal would mean that the
            // framer had lost a packet boundary and read payload as a header.
            ASSERT_NE(framer.peek(), packet_framer::state::refused);
        }
        EXPECT_EQ(received, sent);
        EXPECT_EQ(framer.fill(), 0);
    }
}

TEST(packet_framer, full_buffer_takes_no_more_and_short_output_keeps_the_packet) {
    packet_framer framer;
    const bytes big = framed(2000, 1);
    int taken = 0;
    for (int i = 0; i < 25; ++i) {
        // Offers 25 * 2000 = 50000 bytes, more than fits. append() takes what there is room for
        // and returns that number, so the sum ends exactly at the buffer's size.
        taken += framer.append(big.data(), static_cast<int>(big.size()));
    }
    EXPECT_EQ(taken, kSocketBufferSize);
    EXPECT_EQ(framer.free_space(), 0);
    EXPECT_EQ(framer.append(big.data(), 1), 0);

    // One byte too short for the 2000-byte packet in front. take() then returns 0 and removes
    // nothing, so a caller can try again with a larger buffer.
    unsigned char out[1999];
    EXPECT_EQ(framer.take(out, sizeof out), 0);
    EXPECT_EQ(framer.fill(), kSocketBufferSize);
}

} // namespace
