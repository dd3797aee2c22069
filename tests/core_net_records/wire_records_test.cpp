#include "core/net/wire_records.h"

#include "record_cases.h"

namespace {

struct fit_case {
    const char* name;
    std::string text;
    std::size_t slot;
    std::size_t fit;
};

// GBK: a byte 0x81-0xFE leads a two-byte character.
const fit_case kFitCases[] = {
    {"ascii_fits", "abc", 4, 3},
    {"ascii_is_cut_for_the_nul", "abcd", 4, 3},
    {"gbk_pair_fits", "a\xCD\xFB", 4, 3},
    {"gbk_pair_is_not_split", "ab\xCD\xFB", 4, 2},
    {"trail_byte_in_ascii_range_stays_with_its_lead", "\xCD\x41z", 3, 2},
    {"empty_slot_holds_nothing", "a", 0, 0},
};

class gbk_fit_cases : public testing::TestWithParam<fit_case> {};

TEST_P(gbk_fit_cases, cut_where_a_character_ends) {
    EXPECT_EQ(wire::gbk_fit(GetParam().text, GetParam().slot), GetParam().fit);
}

INSTANTIATE_TEST_SUITE_P(wire, gbk_fit_cases, testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(set_text, zero_fills_the_slot_behind_the_text) {
    char slot[6];
    std::memset(slot, 'z', sizeof slot);
    wire::set_text(slot, "ab");
    EXPECT_EQ(hex(bytes(slot, slot + 6)), hex(bytes{'a', 'b', 0, 0, 0, 0}));
}

struct text_case {
    const char* name;
    bytes payload;
    std::size_t offset;
    std::size_t field;
    std::string text;
};

const text_case kTextCases[] = {
    {"up_to_the_nul", {'a', 'b', 0, 'c'}, 0, 4, "ab"},
    {"up_to_the_field_end", {'a', 'b', 'c', 'd'}, 1, 2, "bc"},
    {"up_to_the_payload_end", {'a', 'b', 'c'}, 1, 8, "bc"},
    {"no_field_runs_to_the_payload_end", {'a', 'b', 'c'}, 0, SIZE_MAX, "abc"},
    {"starting_at_the_end_is_empty", {'a', 'b'}, 2, 4, ""},
    {"starting_past_the_end_is_empty", {'a', 'b'}, 9, 4, ""},
};

class read_text_cases : public testing::TestWithParam<text_case> {};

TEST_P(read_text_cases, end_at_the_nul_the_field_or_the_payload_whichever_comes_first) {
    EXPECT_EQ(wire::read_text(view(GetParam().payload), GetParam().offset, GetParam().field), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(wire, read_text_cases, testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(wire_payload, stays_within_its_limit) {
    wire_payload payload;
    EXPECT_TRUE(payload.append(bytes(2047, 1).data(), 2047));
    EXPECT_FALSE(payload.append("ab", 2));
    EXPECT_TRUE(payload.append("a", 1));
    EXPECT_EQ(payload.size(), 2048);
    EXPECT_TRUE(payload.append("ab", 2, wire_payload::kCapacity));
    EXPECT_EQ(payload.room(wire_payload::kCapacity), 4096 - 2050);
}

TEST(payload_of, is_empty_unless_there_are_bytes) {
    unsigned char data[3] = {1, 2, 3};
    const struct {
        const unsigned char* data;
        int size;
        std::size_t bytes;
    } cases[] = {{data, 3, 3}, {data, 0, 0}, {data, -1, 0}, {data, -2147483647 - 1, 0}, {nullptr, 3, 0}};
    for (const auto& c : cases) {
        const wire_bytes payload = wire::payload_of(c.data, c.size);
        EXPECT_EQ(payload.size(), c.bytes) << "size " << c.size;
        if (c.bytes > 0) {
            EXPECT_EQ(payload.data(), c.data);
        }
    }
}

} // namespace
