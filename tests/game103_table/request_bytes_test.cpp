/*
 * Checks the exact bytes of the outgoing requests, one table row per case. A change in a field's
 * width, order or byte order shows up as a failed row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game103/game_records.h"

namespace Game103 {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies the payload into a vector so that gtest can compare it and print both sides.
Bytes bytes_of(const wire_payload& payload) { return Bytes(payload.data(), payload.data() + payload.size()); }

TEST(RequestBytesTest, EachRequestHasItsExactBytes) {
    const std::uint8_t cards[5] = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
    struct Case {
        const char* name;
        wire_payload payload;
        Bytes expected;
    };
    // Multi-byte numbers go lowest byte first: 8000 is 0x1F40, so the bet sends 40 1F and six
    // zeros after its first byte. The 2^40 bet sets the sixth amount byte, which a 32-bit amount
    // could not hold. Declining sends 2, not 0.
    const Case cases[] = {
        {"rob", write_rob(3, true), {0x03, 0x01}},
        {"decline", write_rob(1, false), {0x01, 0x02}},
        {"bet 8000", write_bet(2, 8000), {0x02, 0x40, 0x1F, 0, 0, 0, 0, 0, 0}},
        {"bet of 2^40", write_bet(0, 0x10000000000LL), {0x00, 0, 0, 0, 0, 0, 0x01, 0, 0}},
        {"arrangement", write_sort_card(1, cards, 10), {0x01, 0x07, 0x13, 0x2D, 0x3C, 0x0B, 0x0A}},
        {"expression", write_expression(2, 258), {0x02, 0x02, 0x01, 0, 0}},
        {"emotion", write_chair_value(3, 17), {0x03, 0, 0, 0, 0x11, 0, 0, 0}},
        {"phrase", write_chair_value(0, 6), {0x00, 0, 0, 0, 0x06, 0, 0, 0}},
        {"scene answer", write_scene_answer(), {0x01, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes_of(c.payload), c.expected) << c.name;
    }
}

} // namespace
} // namespace Game103
