#include "record_cases.h"

namespace {

TEST_P(record_cases, writer_puts_every_field_at_its_literal_offset) {
    EXPECT_EQ(hex(GetParam().written), hex(GetParam().literal));
}

TEST_P(record_cases, reader_takes_the_literal_record_and_its_values) {
    EXPECT_TRUE(GetParam().read(view(GetParam().literal)));
}

TEST_P(record_cases, reader_refuses_one_byte_short_of_its_shortest) {
    const bytes& literal = GetParam().literal;
    const std::size_t shortest = GetParam().shortest != 0 ? GetParam().shortest : literal.size();
    ASSERT_GT(shortest, 0u);
    ASSERT_LE(shortest, literal.size());
    const bytes shorter(literal.begin(), literal.begin() + static_cast<std::ptrdiff_t>(shortest - 1));
    EXPECT_FALSE(GetParam().read(view(shorter)));
}

TEST_P(record_cases, one_byte_long_is_refused_unless_the_record_may_grow) {
    bytes longer = GetParam().literal;
    longer.push_back(0);
    EXPECT_EQ(GetParam().read(view(longer)), GetParam().longer == longer_payload::accepted);
}

TEST_P(record_cases, reader_refuses_a_text_without_its_nul) {
    for (const text_slot& slot : GetParam().texts) {
        bytes unterminated = GetParam().literal;
        ASSERT_LE(slot.offset + slot.length, unterminated.size());
        std::fill_n(unterminated.begin() + static_cast<std::ptrdiff_t>(slot.offset), slot.length, 'x');
        EXPECT_FALSE(GetParam().read(view(unterminated))) << "slot at " << slot.offset;
    }
}

} // namespace
