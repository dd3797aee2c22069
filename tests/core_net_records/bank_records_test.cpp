/*
 * Compares bank payloads with literal bytes in both directions. Each entry of the case list holds
 * the expected bytes, the bytes produced by the code under test, and a lambda that reads a payload
 * and checks its fields; the shared record_cases suite takes them as parameters. Failure texts
 * have no fixed length, so they get a table and a fixture of their own, and a last test covers
 * their writer.
 */
#include "core/net/bank_records.h"

#include "record_cases.h"

namespace {

// 32 characters, so with its NUL it takes 33 bytes, the distance between the two digests at 16 and
// 49.
const char kDigest[] = "e10adc3949ba59abbe56e057f20f883e";

std::vector<record_case> bank_cases() {
    std::vector<record_case> cases;
    // Numbers are laid out low byte first: 10001 is 0x2711, hence 11 27 00 00. The ten bytes after
    // the kind are zero.
    cases.push_back({"query_gold",
                     layout(16, {{0, {0x11, 0x27, 0, 0, 0x01, 0x00}}}),
                     from(bytes_of(CMD_GB_QueryGold{.user_id = 10001, .gold_kind = BANK_GOLD_CARRIED})),
                     [](wire_bytes p) {
                         const auto r = read_query_gold(p);
                         // A refused payload leaves r empty, so the fields are compared behind
                         // this test and the refusal is reported by the returned bool.
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->gold_kind, 1);
                         }
                         return r.has_value();
                     }});

    // A deposit of 10000: 1 at 4, 0 at 6, the amount at 8 and the digest at 16 and at 49.
    cases.push_back({"transfer_gold",
                     layout(112,
                            {{0, {0x11, 0x27, 0, 0, 0x01, 0x00, 0x00, 0x00, 0x10, 0x27, 0, 0, 0, 0, 0, 0}},
                             {16, text(kDigest)},
                             {49, text(kDigest)}}),
                     from(bytes_of(write_transfer_gold(10001, true, 10000, kDigest))),
                     [](wire_bytes p) {
                         const auto r = read_transfer_gold(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->deposit, 1);
                             EXPECT_EQ(r->withdraw, 0);
                             EXPECT_EQ(r->amount, 10000);
                             EXPECT_EQ(wire::text_of(r->password_md5), kDigest);
                             EXPECT_EQ(wire::text_of(r->password_md5_again), kDigest);
                         }
                         // The pairs after this lambda give offset and length of the digest slots:
                         // 16 + 33 = 49, and 49 + 63 = 112, the end of the record.
                         return r.has_value();
                     },
                     {{16, 33}, {49, 63}}});

    // 88000 is 0x0157C0 and starts at 8, so bytes 6 and 7 behind the kind stay zero.
    cases.push_back({"gold_info",
                     layout(16, {{0, {0x11, 0x27, 0, 0, 0x00, 0x00}}, {8, {0xC0, 0x57, 0x01}}}),
                     from(bytes_of(CMD_GB_GoldInfo{.user_id = 10001, .gold_kind = BANK_GOLD_BANK, .value = 88000})),
                     [](wire_bytes p) {
                         const auto r = read_gold_info(p);
                         if (r) {
                             EXPECT_EQ(r->gold_kind, 0);
                             EXPECT_EQ(r->value, 88000);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    // Withdraw is the value 0x10000, so its 1 sits in the third byte, not the first. Two different
    // amounts reveal swapped value fields.
    cases.push_back({"transfer_done",
                     layout(24, {{0, {0x00, 0x00, 0x01, 0x00}}, {8, {0x10, 0x27}}, {16, {0xC0, 0x57, 0x01}}}),
                     from(bytes_of(CMD_GB_TransferDone{
                         .direction = BANK_TRANSFER_WITHDRAW, .first_value = 10000, .second_value = 88000})),
                     [](wire_bytes p) {
                         const auto r = read_transfer_done(p);
                         if (r) {
                             EXPECT_EQ(r->direction, 0x10000u);
                             EXPECT_EQ(r->first_value, 10000);
                             EXPECT_EQ(r->second_value, 88000);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(bank, record_cases, testing::ValuesIn(bank_cases()), case_name);

struct failure_case {
    const char* name;
    bytes payload;
    bool accepted;
    const char* text;
};

// At least 5 bytes; the last one is taken as the terminator, whatever it holds.
const failure_case kFailureCases[] = {
    {"text_and_nul", joined({{0x04, 0, 0, 0}, text("poor"), {0}}), true, "poor"},
    {"last_byte_replaced", joined({{0x04, 0, 0, 0}, text("poor")}), true, "poo"},
    {"nul_alone", bytes{0x04, 0, 0, 0, 0}, true, ""},
    {"code_alone", bytes{0x04, 0, 0, 0}, false, ""},
    {"inner_nul", joined({{0x04, 0, 0, 0}, {'a', 0, 'b', 0}}), true, "a"},
};

class bank_failure_cases : public testing::TestWithParam<failure_case> {};

// The 8 bytes of code and "poor" lose their last letter to the terminator, which leaves "poo"; 4
// bytes leave no room for a terminator and are refused.
TEST_P(bank_failure_cases, read_as_the_rules_say) {
    const auto read = read_bank_failure(view(GetParam().payload));
    ASSERT_EQ(read.has_value(), GetParam().accepted);
    if (read) {
        EXPECT_EQ(read->code, 4u);
        EXPECT_EQ(read->text, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(bank, bank_failure_cases, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(bank_failure_writer, ends_the_text_with_its_nul) {
    const auto written = write_bank_failure(4, "poor");
    ASSERT_TRUE(written);
    EXPECT_EQ(hex(from(written->bytes())), hex(joined({{0x04, 0, 0, 0}, text("poor"), {0}})));
}

} // namespace
