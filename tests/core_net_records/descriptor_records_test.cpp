/*
 * Checks the helpers that append and read runs of descriptors, each a 2-byte size, a 2-byte type
 * and then the data, low byte first. A last test covers how the text of one descriptor is bounded.
 */
#include "core/net/descriptor_records.h"

#include "record_cases.h"

namespace {

TEST(send_packet_helper, appends_heads_and_data_without_gaps_and_refuses_what_does_not_fit) {
    // Two bytes larger than the limit given to the helper, so a write past 14 would show up in the
    // final comparison.
    unsigned char area[16] = {};
    CSendPacketHelper helper(area, 14);
    const unsigned char two[] = {0xAB, 0xCD};
    EXPECT_TRUE(helper.AddPacket(two, 2, 0x0102));
    EXPECT_EQ(helper.GetDataSize(), 6);
    // 6 + 5 + 4 = 15 exceeds 14: nothing is written.
    const unsigned char five[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(helper.AddPacket(five, 5, 9));
    EXPECT_EQ(helper.GetDataSize(), 6);
    // 6 + 4 + 4 = 14 fits exactly.
    EXPECT_TRUE(helper.AddPacket(five, 4, 0x0A0B));
    EXPECT_EQ(helper.GetDataSize(), 14);
    EXPECT_EQ(hex(bytes(area, area + 16)),
              hex(bytes{0x02, 0x00, 0x02, 0x01, 0xAB, 0xCD, 0x04, 0x00, 0x0B, 0x0A, 1, 2, 3, 4, 0, 0}));
    // Even a descriptor without data needs 4 bytes for its head, and the helper is full.
    EXPECT_FALSE(helper.AddPacket(nullptr, 0, 1));
}

TEST(recv_packet_helper, reads_descriptors_until_the_run_cannot_hold_the_next) {
    const bytes run{0x02,
                    0x00,
                    0x0A,
                    0x00,
                    'a',
                    0, // 10 "a"
                    0x00,
                    0x00,
                    0x05,
                    0x00, // 5 without data
                    0x03,
                    0x00,
                    0x07,
                    0x00,
                    'x'}; // data past the end
    CRecvPacketHelper helper(run.data(), static_cast<std::uint16_t>(run.size()));
    tagDataDescribe d;
    const void* data = helper.GetData(d);
    EXPECT_EQ(d.type, 10);
    EXPECT_EQ(d.size, 2);
    EXPECT_EQ(data, run.data() + 4);
    // A null pointer alone does not mean the end: this descriptor has no data but still reports
    // its type. DESCRIPTOR_NONE marks the end.
    EXPECT_EQ(helper.GetData(d), nullptr);
    EXPECT_EQ(d.type, 5);
    EXPECT_EQ(d.size, 0);
    EXPECT_EQ(helper.GetData(d), nullptr);
    EXPECT_EQ(d.type, DESCRIPTOR_NONE);
    // The end is for good.
    EXPECT_EQ(helper.GetData(d), nullptr);
    EXPECT_EQ(d.type, DESCRIPTOR_NONE);
}

TEST(descriptor_text, ends_at_its_nul_or_its_data_within_the_bound) {
    const char with_nul[] = "abc";
    // The braces hold size and type. The size counts the NUL, so 4 passes a bound of 4 and fails
    // one of 3.
    EXPECT_EQ(wire::descriptor_text(with_nul, {4, 10}, 4), "abc");
    EXPECT_EQ(wire::descriptor_text(with_nul, {4, 10}, 3), std::nullopt);
    EXPECT_EQ(wire::descriptor_text(with_nul, {3, 10}, 4), "abc");
    EXPECT_EQ(wire::descriptor_text(with_nul, {2, 10}, 4), "ab");
    EXPECT_EQ(wire::descriptor_text(nullptr, {0, 10}, 4), std::nullopt);
}

} // namespace
