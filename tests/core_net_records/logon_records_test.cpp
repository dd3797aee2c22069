/*
 * Compares the payloads of the logon exchange with literal bytes: the logon requests, the answers
 * to them, and the lists of game kinds and rooms. logon_cases() feeds the fixed layouts to the
 * shared record_cases suite, where the literal, the writer and the reader must agree. The later
 * tables leave the writers aside and give the readers odd tails, such as descriptors behind a
 * logon success or a room extension cut off at various points. The last tests pin down the size
 * limits, and which writers refuse a text that is too long and which cut it.
 */
#include "core/net/logon_records.h"

#include "record_cases.h"

namespace {

const char kDigest[] = "e10adc3949ba59abbe56e057f20f883e";
// 2, area 1, channel 1, kind 207, version 101.
const bytes kVersions{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0xCF, 0, 0, 0, 0x65, 0, 0, 0};
// The same five values as kVersions, here as the input for the writers. A change has to be made in
// both and in expect_client().
const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

// Shared by the four logon requests, which carry this block at different offsets: 72, 172, 172 and
// 136. Five checks on mostly different values reveal a block read from a wrong place.
void expect_client(const tagClientVersions& v) {
    EXPECT_EQ(v.device_type, 2u);
    EXPECT_EQ(v.area_id, 1u);
    EXPECT_EQ(v.channel_id, 1u);
    EXPECT_EQ(v.kind_id, 207u);
    EXPECT_EQ(v.version, 101u);
}

// The literals are written by offset, and bytes that no entry mentions are zero. That makes the
// gaps part of the comparison: a writer that leaves something in them fails its case.
std::vector<record_case> logon_cases() {
    std::vector<record_case> cases;

    // The slots join without a gap: 4 + 34 = 38 for the serial and 38 + 34 = 72 for the versions.
    // Those end at 92, and the other 40 bytes of the record stay zero.
    cases.push_back({"guest_logon",
                     layout(132, {{4, text(kDigest)}, {38, text("A1B2C3D4")}, {72, kVersions}}),
                     from(bytes_of(write_logon_by_guest(kDigest, "A1B2C3D4", kClient))),
                     [](wire_bytes p) {
                         const auto r = read_logon_by_guest(p);
                         if (r) {
                             EXPECT_EQ(wire::text_of(r->password_md5), kDigest);
                             EXPECT_EQ(wire::text_of(r->client_serial), "A1B2C3D4");
                             expect_client(r->versions);
                         }
                         return r.has_value();
                     },
                     {{4, 34}, {38, 34}}});

    // The first 38 bytes are zero. Then the slots follow one another: 38 + 32 = 70, 70 + 66 = 136,
    // 136 + 36 = 172, and the 20 bytes of versions end the record at 192.
    cases.push_back(
        {"account_logon",
         layout(192, {{38, text("wanglan")}, {70, text(kDigest)}, {136, text("A1B2C3D4")}, {172, kVersions}}),
         from(bytes_of(write_logon_by_accounts("wanglan", kDigest, "A1B2C3D4", kClient))),
         [](wire_bytes p) {
             const auto r = read_logon_by_accounts(p);
             if (r) {
                 EXPECT_EQ(wire::text_of(r->accounts), "wanglan");
                 EXPECT_EQ(wire::text_of(r->password), kDigest);
                 EXPECT_EQ(wire::text_of(r->client_serial), "A1B2C3D4");
                 expect_client(r->versions);
             }
             return r.has_value();
         },
         {{38, 32}, {70, 66}, {136, 36}}});

    // As long as an account logon, 192 bytes, and with the versions at the same offset, but the
    // texts lie elsewhere: 4 + 33 = 37, 37 + 101 = 138, 138 + 34 = 172. The size therefore cannot
    // tell the two requests apart.
    cases.push_back(
        {"register_logon",
         layout(192, {{4, text("newuser1")}, {37, text(kDigest)}, {138, text("A1B2C3D4")}, {172, kVersions}}),
         from(bytes_of(write_register_accounts("newuser1", kDigest, "A1B2C3D4", kClient))),
         [](wire_bytes p) {
             const auto r = read_register_accounts(p);
             if (r) {
                 EXPECT_EQ(wire::text_of(r->accounts), "newuser1");
                 EXPECT_EQ(wire::text_of(r->password_md5), kDigest);
                 EXPECT_EQ(wire::text_of(r->client_serial), "A1B2C3D4");
                 expect_client(r->versions);
             }
             return r.has_value();
         },
         {{4, 33}, {37, 101}, {138, 34}}});

    // This request starts with the account at 0. The slots run 33, 66 and 33 bytes up to 132,
    // where the provider type stands as a 4-byte number (100 is 0x64), followed by the versions up
    // to 156.
    cases.push_back(
        {"provider_logon",
         layout(156,
                {{0, text("13800000001")},
                 {33, text(kDigest)},
                 {99, text("A1B2C3D4")},
                 {132, {0x64, 0, 0, 0}},
                 {136, kVersions}}),
         from(bytes_of(write_logon_by_provider("13800000001", kDigest, "A1B2C3D4", PROVIDER_MOBILE, kClient))),
         [](wire_bytes p) {
             const auto r = read_logon_by_provider(p);
             if (r) {
                 EXPECT_EQ(wire::text_of(r->accounts), "13800000001");
                 EXPECT_EQ(wire::text_of(r->password_md5), kDigest);
                 EXPECT_EQ(r->provider_type, 100u);
                 expect_client(r->versions);
             }
             return r.has_value();
         },
         {{0, 33}, {33, 66}, {99, 33}}});

    // The fixed part alone; its descriptors have cases of their own below.
    cases.push_back({"logon_success",
                     layout(112,
                            {{0, {0x01}},
                             {2, {0x03, 0x00}},
                             {4, {0x11, 0x27, 0, 0}},
                             {12, {0x60, 0x09, 0, 0}},
                             {16, {0, 0, 0, 0x30}},
                             {32, {0x01, 0, 0, 0}},
                             {40, {0xC0, 0x57, 0x01, 0, 0, 0, 0, 0}}}),
                     from(write_logon_success({.record = {.gender = 1,
                                                          .face_id = 3,
                                                          .user_id = 10001,
                                                          .experience = 2400,
                                                          .user_right = 0x30000000,
                                                          .logon_extra = 1,
                                                          .gold = 88000}})
                              ->bytes()),
                     [](wire_bytes p) {
                         // The gender is one byte at 0 and the face a 2-byte number at 2, so byte
                         // 1 stays zero. 2400 is 0x0960, written 60 09 at offset 12, and the right
                         // 0x30000000 shows up as a 30 in the last of its four bytes, at 19.
                         const auto r = read_logon_success(p);
                         if (r) {
                             EXPECT_EQ(r->record.gender, 1);
                             EXPECT_EQ(r->record.face_id, 3);
                             EXPECT_EQ(r->record.user_id, 10001u);
                             EXPECT_EQ(r->record.experience, 2400u);
                             EXPECT_EQ(r->record.user_right, 0x30000000u);
                             EXPECT_EQ(r->record.logon_extra, 1u);
                             EXPECT_EQ(r->record.gold, 88000);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    // 101 is 0x65. The text has no length field, so the reader depends on the NUL or on the
    // payload's end. The closing 4 is the size of the code, which is enough for a valid error.
    cases.push_back({"logon_error",
                     joined({{0x65, 0, 0, 0}, text("bad"), {0}}),
                     from(write_logon_error(101, "bad")->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_logon_error(p);
                         if (r) {
                             EXPECT_EQ(r->code, 101u);
                             EXPECT_EQ(r->text, "bad");
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted,
                     4});

    // The latest version comes first and the minimum second. The different values 102 and 100 make
    // an exchange visible.
    cases.push_back({"version_check",
                     bytes{0x66, 0, 0, 0, 0x64, 0, 0, 0},
                     from(bytes_of(CMD_GP_Version{.latest_version = 102, .minimum_version = 100})),
                     [](wire_bytes p) {
                         const auto r = read_version(p);
                         if (r) {
                             EXPECT_EQ(r->latest_version, 102u);
                             EXPECT_EQ(r->minimum_version, 100u);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    // Two kinds, because a second entry proves the step from one record to the next. A kind takes
    // 84 bytes, so the second has its id at 84 + 4 = 88 and its name at 84 + 16 = 100, and the
    // payload is 168 bytes long. No count is stored.
    const tagGameKind kinds[] = {write_game_kind(207, 16, "mahjong"), write_game_kind(103, 0, "bull")};
    cases.push_back(
        {"game_kinds",
         layout(168,
                {{4, {0xCF, 0}}, {12, {0x10, 0, 0, 0}}, {16, text("mahjong")}, {88, {0x67, 0}}, {100, text("bull")}}),
         from(write_game_kinds(kinds)->bytes()),
         [](wire_bytes p) {
             const auto r = read_game_kinds(p);
             if (r) {
                 EXPECT_EQ(r->size(), 2u);
                 EXPECT_EQ(r->at(0).kind_id, 207);
                 EXPECT_EQ(r->at(0).first_value, 16u);
                 EXPECT_EQ(wire::text_of(r->at(0).kind_name), "mahjong");
                 EXPECT_EQ(r->at(1).kind_id, 103);
                 EXPECT_EQ(wire::text_of(r->at(1).kind_name), "bull");
             }
             return r.has_value();
         }});

    // One room is 64 bytes. The port 9002 is 0x232A and appears as 2A 23. The name has the 32
    // bytes from 20 to 52, followed at once by the single byte of first_value, and second_value
    // fills the last two bytes.
    const tagGameServer servers[] = {write_game_server({.kind_id = 207,
                                                        .server_id = 1,
                                                        .server_type = 5,
                                                        .server_port = 9002,
                                                        .online_count = 126,
                                                        .first_value = 9,
                                                        .second_value = 0x1234},
                                                       "room-1")};
    cases.push_back({"game_servers",
                     layout(64,
                            {{2, {0xCF, 0}},
                             {4, {0x01, 0}},
                             {6, {0x05, 0}},
                             {8, {0x2A, 0x23}},
                             {16, {0x7E, 0, 0, 0}},
                             {20, text("room-1")},
                             {52, {0x09}},
                             {62, {0x34, 0x12}}}),
                     from(write_game_servers(servers)->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_game_servers(p);
                         if (r) {
                             EXPECT_EQ(r->size(), 1u);
                             EXPECT_EQ(r->at(0).kind_id, 207);
                             EXPECT_EQ(r->at(0).server_id, 1);
                             EXPECT_EQ(r->at(0).server_type, 5);
                             EXPECT_EQ(r->at(0).server_port, 9002);
                             EXPECT_EQ(r->at(0).online_count, 126u);
                             EXPECT_EQ(wire::text_of(r->at(0).server_name), "room-1");
                         }
                         return r.has_value();
                     }});

    // On the wire third_value comes before second_value: the 5 is at 4 and the 7 at 8.
    cases.push_back({"game_kind_extension",
                     bytes{0xCF, 0, 0, 0, 0x05, 0, 0, 0, 0x07, 0, 0, 0},
                     from(bytes_of(tagGameKindExtension{.kind_id = 207, .third_value = 5, .second_value = 7})),
                     [](wire_bytes p) {
                         const auto r = read_game_kind_extension(p);
                         if (r) {
                             EXPECT_EQ(r->kind_id, 207);
                             EXPECT_EQ(r->third_value, 5u);
                             EXPECT_EQ(r->second_value, 7u);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    // A local array that the reading lambda captures by copy. The lambda outlives this function,
    // so a captured reference would dangle.
    const char kExtension[] = R"({"desc":"d1","desc2":"d2"})";
    // The limits take 32 bytes, the address the 36 from 32 to 68, and the JSON the 512 from there
    // to 580. The closing 32 is the size of the limits, the part a payload cannot do without.
    cases.push_back({"game_server_extension",
                     layout(580,
                            {{0, {0xCF, 0}},
                             {2, {0x01, 0}},
                             {4, {0x0C, 0, 0, 0}},
                             {8, {0x01, 0, 0, 0}},
                             {12, {0x02, 0, 0, 0}},
                             {16, {0xE8, 0x03, 0, 0}},
                             {20, {0x40, 0x0D, 0x03, 0}},
                             {24, {0x03, 0, 0, 0}},
                             {28, {0x04, 0, 0, 0}},
                             {32, text("127.0.0.1")},
                             {68, text(kExtension)}}),
                     from(bytes_of(write_game_server_extension({.kind_id = 207,
                                                                .server_id = 1,
                                                                .limit_flags = LIMIT_MIN_GOLD | LIMIT_MAX_GOLD,
                                                                .max_score = 1,
                                                                .min_score = 2,
                                                                .min_gold = 1000,
                                                                .max_gold = 200000,
                                                                .min_charm = 3,
                                                                .max_charm = 4},
                                                               "127.0.0.1",
                                                               kExtension))),
                     [kExtension](wire_bytes p) {
                         const auto r = read_game_server_extension(p);
                         if (r) {
                             EXPECT_EQ(r->limits.kind_id, 207);
                             EXPECT_EQ(r->limits.server_id, 1);
                             EXPECT_EQ(r->limits.limit_flags, 0x0Cu);
                             // The maximum score is stored before the minimum, while for gold and
                             // charm the minimum comes first. Distinct numbers in the case guard
                             // that order.
                             EXPECT_EQ(r->limits.max_score, 1u);
                             EXPECT_EQ(r->limits.min_score, 2u);
                             EXPECT_EQ(r->limits.min_gold, 1000u);
                             // 200000 is 0x030D40, hence 40 0D 03 at offset 20.
                             EXPECT_EQ(r->limits.max_gold, 200000u);
                             EXPECT_EQ(r->limits.min_charm, 3u);
                             EXPECT_EQ(r->limits.max_charm, 4u);
                             EXPECT_EQ(r->address, "127.0.0.1");
                             EXPECT_EQ(r->extension, kExtension);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted,
                     32});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(logon, record_cases, testing::ValuesIn(logon_cases()), case_name);

// A logon success with every descriptor: account, digest, GBK nickname, phone, Base64 nickname.
const bytes kSuccessDescriptors = joined({
    {0x08, 0x00, 0x02, 0x00},
    text("wanglan"),
    {0},
    {0x21, 0x00, 0x03, 0x00},
    text(kDigest),
    {0},
    {0x09, 0x00, 0x0A, 0x00},
    {0xCD, 0xFB, 0xE1, 0xB0, 0xC0, 0xCF, 0xCD, 0xF5},
    {0},
    {0x0C, 0x00, 0x0C, 0x00},
    text("13800000001"),
    {0},
    {0x11, 0x00, 0x0D, 0x00},
    text("5pyb5bKa6ICB546L"),
    {0},
});

// Each size counts the NUL: "wanglan" has 7 letters and a size of 8, the digest 32 and 0x21. The
// types in the literal rise from 2 over 3, 10 and 12 to 13.
TEST(logon_success_descriptors, are_read_after_the_record_and_written_in_type_order) {
    const bytes literal = joined({layout(112, {{4, {0x11, 0x27, 0, 0}}}), kSuccessDescriptors});
    const auto read = read_logon_success(view(literal));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->record.user_id, 10001u);
    EXPECT_EQ(read->account, "wanglan");
    EXPECT_EQ(read->password_md5, kDigest);
    EXPECT_EQ(read->nickname_gbk, "\xCD\xFB\xE1\xB0\xC0\xCF\xCD\xF5");
    EXPECT_EQ(read->extra_text, "13800000001");
    EXPECT_EQ(read->nickname_base64, "5pyb5bKa6ICB546L");

    // Writing what was just read must give back the same bytes. That pins the order of the
    // descriptors as well as their sizes, so the literal has to stay sorted by type.
    const auto written = write_logon_success(*read);
    ASSERT_TRUE(written);
    EXPECT_EQ(hex(from(written->bytes())), hex(literal));
}

// An empty string stands for a text that was not taken. The reader gives the same result for a
// descriptor that is absent, skipped or empty.
struct descriptor_case {
    const char* name;
    bytes descriptors;    // behind a 112-byte record
    const char* account;  // what is read as the account
    const char* nickname; // and as the GBK nickname
};

const descriptor_case kDescriptorCases[] = {
    // An account of 33 bytes with its NUL is beyond "below 33": skipped, reading goes on.
    {"oversized_account_is_skipped",
     joined({{0x21, 0x00, 0x02, 0x00}, bytes(32, 'a'), {0}, {0x03, 0x00, 0x0A, 0x00}, text("ab"), {0}}),
     "",
     "ab"},
    {"unknown_type_is_skipped",
     joined({{0x02, 0x00, 0x63, 0x00}, {1, 2}, {0x02, 0x00, 0x02, 0x00}, text("x"), {0}}),
     "x",
     ""},
    {"text_without_nul_reads_to_its_end",
     joined({{0x02, 0x00, 0x02, 0x00}, text("xy"), {0x03, 0x00, 0x0A, 0x00}, text("ab"), {0}}),
     "xy",
     "ab"},
    {"account_of_32_bytes_without_nul_is_whole",
     joined({{0x20, 0x00, 0x02, 0x00}, bytes(32, 'a')}),
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     ""},
    {"inner_nul_ends_the_text", joined({{0x04, 0x00, 0x0A, 0x00}, {'a', 0, 'b', 0}}), "", "a"},
    {"size_zero_carries_nothing",
     joined({{0x00, 0x00, 0x02, 0x00}, {0x03, 0x00, 0x0A, 0x00}, text("ab"), {0}}),
     "",
     "ab"},
    // The data would run past the payload: reading ends there.
    {"data_past_the_end_ends_the_run",
     joined({{0x03, 0x00, 0x0A, 0x00}, text("ab"), {0}, {0x09, 0x00, 0x02, 0x00}, text("abc")}),
     "",
     "ab"},
    {"three_stray_bytes_end_the_run", joined({{0x02, 0x00, 0x02, 0x00}, text("x"), {0}, {0x05, 0x00, 0x0A}}), "x", ""},
    {"type_zero_ends_the_run",
     joined({{0x02, 0x00, 0x00, 0x00}, {1, 2}, {0x02, 0x00, 0x02, 0x00}, text("x"), {0}}),
     "",
     ""},
};

// Apart from the record suite, as these cases vary the tail behind the record and need their own
// parameter type.
class logon_success_descriptor_cases : public testing::TestWithParam<descriptor_case> {};

// A bad tail does not refuse the logon: the record is read in all these cases, and what differs is
// how far the descriptors are followed. A skipped one is stepped over by its size, so the next is
// still found. Type 0, fewer than 4 bytes left for a head, or data beyond the payload stop the
// reading, and texts found before that are kept.
TEST_P(logon_success_descriptor_cases, read_as_the_rules_say) {
    // 112 zero bytes make a valid record, so the outcome rests on the descriptors alone.
    const bytes literal = joined({bytes(112, 0), GetParam().descriptors});
    const auto read = read_logon_success(view(literal));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->account, GetParam().account);
    EXPECT_EQ(read->nickname_gbk, GetParam().nickname);
}

INSTANTIATE_TEST_SUITE_P(logon, logon_success_descriptor_cases, testing::ValuesIn(kDescriptorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The room extension gives offsets and no size: whatever reaches the limits completes its room.
struct extension_case {
    // This name also becomes part of the test name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    bytes payload;
    bool accepted;
    std::string address;
    // A std::string, since one case expects a JSON of 611 characters.
    std::string extension;
};

// Longer than the 512 bytes our own servers pad it to, and without a NUL: it ends with the payload.
const std::string kLongJson = "{\"desc\":\"" + std::string(600, 'd') + "\"}";

// The 32 bytes of limits that the cases below start from: kind 207, room 1, the flag 0x04 and a
// minimum gold of 1000 (0x03E8). It must stay defined above the table, which copies it while being
// initialised in the order of the file.
const bytes kLimits =
    layout(32, {{0, {0xCF, 0x00}}, {2, {0x01, 0x00}}, {4, {0x04, 0, 0, 0}}, {16, {0xE8, 0x03, 0, 0}}});

// Sizes are counted from 68, where the JSON starts: 70 holds the two braces, 71 also their NUL,
// and 72 one more zero. A payload that ends before 68 gives an empty JSON. An address of 36
// letters fills its slot from 32 to 68 and must not run on into the braces.
const extension_case kExtensionCases[] = {
    {"limits_alone", kLimits, true, "", ""},
    {"one_byte_short_of_the_limits", bytes(kLimits.begin(), kLimits.end() - 1), false, "", ""},
    {"address_cut_by_the_payload", joined({kLimits, text("127.0")}), true, "127.0", ""},
    {"address_with_its_nul_and_no_json", joined({kLimits, text("127.0.0.1"), {0}}), true, "127.0.0.1", ""},
    {"braces_and_their_nul",
     layout(71, {{0, kLimits}, {32, text("127.0.0.1")}, {68, text("{}")}}),
     true,
     "127.0.0.1",
     "{}"},
    {"braces_and_a_zero_behind",
     layout(72, {{0, kLimits}, {32, text("127.0.0.1")}, {68, text("{}")}}),
     true,
     "127.0.0.1",
     "{}"},
    {"json_without_nul_ends_with_the_payload",
     layout(70, {{0, kLimits}, {32, text("h")}, {68, text("{}")}}),
     true,
     "h",
     "{}"},
    {"address_filling_its_slot",
     layout(72, {{0, kLimits}, {32, bytes(36, 'a')}, {68, text("{}")}}),
     true,
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "{}"},
    {"json_beyond_the_padded_slot",
     layout(68 + kLongJson.size(), {{0, kLimits}, {68, text(kLongJson)}}),
     true,
     "",
     kLongJson},
};

class room_extension_cases : public testing::TestWithParam<extension_case> {};

// 31 bytes are refused and 32 are enough, after which address and JSON are taken as far as they
// arrived. The long JSON makes a payload of 68 + 611 = 679 bytes, more than the 580 of the padded
// record, and is still read whole.
TEST_P(room_extension_cases, read_as_far_as_the_payload_goes) {
    const extension_case& c = GetParam();
    const auto read = read_game_server_extension(view(c.payload));
    ASSERT_EQ(read.has_value(), c.accepted);
    // The refused case has no values to compare.
    if (!read) return;
    // The values come from kLimits, which all accepted cases contain, so they are compared with
    // constants instead of table fields.
    EXPECT_EQ(read->limits.kind_id, 207);
    EXPECT_EQ(read->limits.server_id, 1);
    EXPECT_EQ(read->limits.limit_flags, LIMIT_MIN_GOLD);
    EXPECT_EQ(read->limits.min_gold, 1000u);
    EXPECT_EQ(read->address, c.address);
    EXPECT_EQ(read->extension, c.extension);
}

INSTANTIATE_TEST_SUITE_P(logon, room_extension_cases, testing::ValuesIn(kExtensionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 71 bytes are 68 up to the JSON, two braces and the NUL. The address slot before it keeps its
// full 36 bytes, because the JSON is found by its offset.
TEST(room_extension_writer, unpadded_ends_after_the_json_nul) {
    const tagGameServerExtension record =
        write_game_server_extension({.kind_id = 207, .server_id = 1}, "127.0.0.1", "{}");
    EXPECT_EQ(hex(from(unpadded_bytes_of(record))),
              hex(layout(71, {{0, {0xCF, 0x00, 0x01, 0x00}}, {32, text("127.0.0.1")}, {68, text("{}")}})));
    // 600 letters do not fit into 512 bytes: 511 and the NUL remain, and 68 + 512 = 580 is the
    // full record.
    const tagGameServerExtension full = write_game_server_extension({}, "", std::string(600, 'j'));
    EXPECT_EQ(unpadded_bytes_of(full).size(), 580u) << "a JSON cut to its slot keeps the slot's NUL";
}

// The names fill their slots to the last byte: 68 letters from 16 to 84 for the kind, 32 from 20
// to 52 for the room. The second room starts at 64, so its name lies at 84, and a long first name
// must not disturb it.
TEST(name_readers, take_kind_and_room_names_without_a_nul_to_the_end_of_their_slot) {
    const auto kinds = read_game_kinds(view(layout(84, {{4, {0xCF, 0x00}}, {16, bytes(68, 'k')}})));
    ASSERT_TRUE(kinds);
    EXPECT_EQ(wire::text_of(kinds->at(0).kind_name), std::string(68, 'k'));
    const auto rooms = read_game_servers(view(layout(128, {{20, bytes(32, 'r')}, {52, {0x09}}, {84, text("second")}})));
    ASSERT_TRUE(rooms);
    ASSERT_EQ(rooms->size(), 2u);
    EXPECT_EQ(wire::text_of(rooms->at(0).server_name), std::string(32, 'r')) << "never into the carried byte at 52";
    EXPECT_EQ(rooms->at(0).first_value, 9);
    EXPECT_EQ(wire::text_of(rooms->at(1).server_name), "second");
}

// The 4-byte code is required, so 3 bytes are refused. Behind it anything goes: no text at all, a
// text without a NUL, or bytes after the NUL, which are ignored.
TEST(logon_error_reader, reads_the_text_to_its_nul_or_the_payload_end) {
    EXPECT_FALSE(read_logon_error(view(bytes{0x01, 0, 0})));
    const auto code_only = read_logon_error(view(bytes{0x65, 0, 0, 0}));
    ASSERT_TRUE(code_only);
    EXPECT_EQ(code_only->code, 101u);
    EXPECT_EQ(code_only->text, "");
    EXPECT_EQ(read_logon_error(view(joined({{0x65, 0, 0, 0}, text("no end")})))->text, "no end");
    EXPECT_EQ(read_logon_error(view(joined({{0x65, 0, 0, 0}, text("a"), {0}, text("b")})))->text, "a");
}

TEST(logon_writers, refuse_what_no_reader_would_take) {
    // Matches the reader, which skips an account of 33 bytes or more: 31 letters and the NUL make
    // 32 and pass.
    EXPECT_FALSE(write_logon_success({.account = std::string(32, 'a')})); // 33 bytes with the NUL
    EXPECT_TRUE(write_logon_success({.account = std::string(31, 'a')}));
    // Twelve digits and the NUL make 13 bytes, one more than the 12 of the phone number in the
    // descriptor test above.
    EXPECT_FALSE(write_logon_success({.extra_text = "138000000012"}));
    // A reader would stop at the inner NUL and lose the b. The explicit length of 3 is needed,
    // since a view built from the plain literal would end at the a.
    EXPECT_FALSE(write_logon_error(1, std::string_view("a\0b", 3)));
    EXPECT_FALSE(write_logon_error(1, std::string(2044, 'a'))); // 4 + 2044 + NUL is over a packet
    // 4 + 2043 + 1 = 2048 bytes, the largest error that is written.
    EXPECT_TRUE(write_logon_error(1, std::string(2043, 'a')));
    // The same limit applies to lists: 33 rooms of 64 bytes are 2112, while 32 are exactly 2048.
    const std::vector<tagGameServer> too_many(33);
    EXPECT_FALSE(write_game_servers(too_many));
    EXPECT_TRUE(write_game_servers(std::span(too_many).first(32)));
}

// The request writers return a plain record and cannot refuse, so a text that is too long is
// shortened. The account slot has 32 bytes: 31 letters are kept and the last byte stays the NUL
// that the slot's reader looks for.
TEST(logon_writers, cut_texts_to_their_slots) {
    const auto r = write_logon_by_accounts(std::string(40, 'a'), kDigest, "s", kClient);
    EXPECT_EQ(wire::text_of(r.accounts), std::string(31, 'a'));
    EXPECT_EQ(r.accounts[31], '\0');
}

} // namespace
