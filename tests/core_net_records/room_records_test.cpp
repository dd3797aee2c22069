#include "core/net/room_records.h"

#include "record_cases.h"

namespace {

const char kDigest[] = "e10adc3949ba59abbe56e057f20f883e";
const bytes kVersions{0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0xCF, 0, 0, 0, 0x65, 0, 0, 0};

const bytes kUserHead = layout(
    248, {{0, {0x03, 0x00}},    {2, {0x01}},           {3, {0x07}},           {4, {0x11, 0x27, 0, 0}},
          {8, {0x05, 0, 0, 0}}, {12, {0, 0, 0, 0x01}}, {16, {0, 0, 0, 0x40}}, {20, {0x02, 0x00}},
          {22, {0x01, 0x00}},   {24, {0x09, 0x00}},    {26, {0x02}},          {32, {0xC0, 0x57, 0x01, 0, 0, 0, 0, 0}},
          {40, {0x0A}},         {48, {0x0B}},          {56, {0x0C}},          {60, {0x0D}},
          {160, {0xA0}},        {236, {0xEC, 0xED}},   {240, {0xF0}},         {244, {0xF4}}});

tagUserInfoHead user_head() {
    return {.face_id = 3,
            .gender = 1,
            .carried_byte = 7,
            .user_id = 10001,
            .carried_word = 5,
            .user_right = 0x01000000,
            .user_flags = 0x40000000,
            .table_id = 2,
            .chair_id = 1,
            .status_word = 9,
            .user_status = USER_STATUS_SEATED,
            .score = {.gold = 88000, .score = 10, .charm = 11, .value1 = 12, .value2 = 13},
            .carried_160 = 0xA0,
            .carried_236 = 0xEC,
            .carried_237 = 0xED,
            .carried_240 = 0xF0,
            .carried_244 = 0xF4};
}

void expect_user_head(const tagUserInfoHead& r) {
    EXPECT_EQ(r.face_id, 3);
    EXPECT_EQ(r.gender, 1);
    EXPECT_EQ(r.carried_byte, 7);
    EXPECT_EQ(r.user_id, 10001u);
    EXPECT_EQ(r.carried_word, 5u);
    EXPECT_EQ(r.user_right, 0x01000000u);
    EXPECT_EQ(r.user_flags, 0x40000000u);
    EXPECT_EQ(r.table_id, 2);
    EXPECT_EQ(r.chair_id, 1);
    EXPECT_EQ(r.status_word, 9);
    EXPECT_EQ(r.user_status, 2);
    EXPECT_EQ(r.score.gold, 88000);
    EXPECT_EQ(r.score.score, 10);
    EXPECT_EQ(r.score.charm, 11);
    EXPECT_EQ(r.score.value1, 12u);
    EXPECT_EQ(r.score.value2, 13u);
    EXPECT_EQ(r.carried_160, 0xA0u);
    EXPECT_EQ(r.carried_236, 0xEC);
    EXPECT_EQ(r.carried_237, 0xED);
    EXPECT_EQ(r.carried_240, 0xF0u);
    EXPECT_EQ(r.carried_244, 0xF4u);
}

std::vector<record_case> room_cases() {
    std::vector<record_case> cases;
    cases.push_back({"room_logon",
                     layout(68, {{8, {0x11, 0x27, 0, 0}}, {12, text(kDigest)}, {48, kVersions}}),
                     from(bytes_of(write_room_logon(10001, kDigest, {2, 1, 1, 207, 101}))),
                     [](wire_bytes p) {
                         const auto r = read_room_logon(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(wire::text_of(r->password_md5), kDigest);
                             EXPECT_EQ(r->versions.kind_id, 207u);
                             EXPECT_EQ(r->versions.version, 101u);
                         }
                         return r.has_value();
                     },
                     {{12, 36}}});

    cases.push_back({"room_logon_success",
                     bytes{0x11, 0x27, 0, 0},
                     from(bytes_of(CMD_GR_LogonSuccess{10001})),
                     [](wire_bytes p) {
                         const auto r = read_room_logon_success(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back({"room_logon_error",
                     joined({{0x03, 0x29, 0x03, 0x00}, text("full"), {0}}),
                     from(write_room_logon_error(room_elsewhere_code(207, 7), "full")->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_room_logon_error(p);
                         if (r) {
                             EXPECT_EQ(r->code, room_elsewhere_code(207, 7));
                             EXPECT_EQ(r->text, "full");
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted,
                     4});

    cases.push_back({"user_come",
                     kUserHead,
                     from(write_user_come({.record = user_head()})->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_user_come(p);
                         if (r) {
                             expect_user_head(r->record);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back(
        {"user_status",
         bytes{0x11, 0x27, 0, 0, 0x02, 0x00, 0x01, 0x00, 0x09, 0x00, 0x04, 0x00},
         from(bytes_of(CMD_GR_UserStatus{
             .user_id = 10001, .table_id = 2, .chair_id = 1, .status_word = 9, .user_status = USER_STATUS_WATCHING})),
         [](wire_bytes p) {
             const auto r = read_user_status(p);
             if (r) {
                 EXPECT_EQ(r->user_id, 10001u);
                 EXPECT_EQ(r->table_id, 2);
                 EXPECT_EQ(r->chair_id, 1);
                 EXPECT_EQ(r->status_word, 9);
                 EXPECT_EQ(r->user_status, 4);
             }
             return r.has_value();
         },
         {},
         longer_payload::accepted});

    cases.push_back({"user_score",
                     layout(136,
                            {{0, {0x11, 0x27, 0, 0}},
                             {8, {0xC0, 0x57, 0x01, 0, 0, 0, 0, 0}},
                             {16, {0x0A}},
                             {116, {0xA0}},
                             {120, {0xF0}},
                             {128, {0xF4}}}),
                     from(bytes_of(CMD_GR_UserScore{.user_id = 10001,
                                                    .score = {.block = {.gold = 88000, .score = 10},
                                                              .carried_160 = 0xA0,
                                                              .carried_240 = 0xF0,
                                                              .carried_244 = 0xF4}})),
                     [](wire_bytes p) {
                         const auto r = read_user_score(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->score.block.gold, 88000);
                             EXPECT_EQ(r->score.block.score, 10);
                             EXPECT_EQ(r->score.carried_160, 0xA0u);
                             EXPECT_EQ(r->score.carried_240, 0xF0u);
                             EXPECT_EQ(r->score.carried_244, 0xF4u);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back({"sit_request",
                     bytes{0xFF, 0xFF, 0, 0, 0, 0, 0},
                     from(bytes_of(CMD_GR_UserSitReq{.table_id = kNoTable})),
                     [](wire_bytes p) {
                         const auto r = read_sit_request(p);
                         if (r) {
                             EXPECT_EQ(r->table_id, kNoTable);
                         }
                         return r.has_value();
                     }});

    cases.push_back(
        {"lookon_request", bytes{0x12, 0x27, 0, 0}, from(bytes_of(CMD_GR_UserLookonReq{10002})), [](wire_bytes p) {
             const auto r = read_lookon_request(p);
             if (r) {
                 EXPECT_EQ(r->user_id, 10002u);
             }
             return r.has_value();
         }});

    const char kRule[] = R"({"js":4,"pwd":1})";
    cases.push_back({"create_table_request",
                     layout(1028, {{0, {0x11, 0x27, 0, 0}}, {4, text(kRule)}}),
                     from(bytes_of(write_create_table_request(10001, kRule))),
                     [kRule](wire_bytes p) {
                         const auto r = read_create_table_request(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(wire::text_of(r->rule), kRule);
                         }
                         return r.has_value();
                     },
                     {{4, 1024}}});

    cases.push_back({"join_table_request",
                     layout(32, {{0, text("123456")}}),
                     from(bytes_of(write_join_table_request("123456"))),
                     [](wire_bytes p) {
                         const auto r = read_join_table_request(p);
                         if (r) {
                             EXPECT_EQ(wire::text_of(r->table_number), "123456");
                         }
                         return r.has_value();
                     },
                     {{0, 32}}});

    cases.push_back({"sit_from_look_request",
                     bytes{0x02, 0x00, 0x01, 0x00},
                     from(bytes_of(CMD_GR_SitFromLookReq{.table_id = 2, .chair_id = 1})),
                     [](wire_bytes p) {
                         const auto r = read_sit_from_look_request(p);
                         if (r) {
                             EXPECT_EQ(r->table_id, 2);
                             EXPECT_EQ(r->chair_id, 1);
                         }
                         return r.has_value();
                     }});

    cases.push_back(
        {"server_info",
         bytes{0x01, 0x00, 0xCF, 0x00, 0x14, 0x00, 0x04, 0x00},
         from(bytes_of(CMD_GR_ServerInfo{.first_value = 1, .second_value = 207, .table_count = 20, .chair_count = 4})),
         [](wire_bytes p) {
             const auto r = read_server_info(p);
             if (r) {
                 EXPECT_EQ(r->first_value, 1);
                 EXPECT_EQ(r->second_value, 207);
                 EXPECT_EQ(r->table_count, 20);
                 EXPECT_EQ(r->chair_count, 4);
             }
             return r.has_value();
         },
         {},
         longer_payload::accepted});

    const tagTableLock locks[] = {{.locked = 1}, {.locked = 0}};
    cases.push_back({"table_info",
                     layout(20, {{0, {0x02, 0x00}}, {4, {0x01}}}),
                     from(write_table_info(locks)->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_table_info(p);
                         if (r) {
                             EXPECT_EQ(r->size(), 2u);
                             EXPECT_EQ(r->at(0).locked, 1);
                             EXPECT_EQ(r->at(1).locked, 0);
                         }
                         return r.has_value();
                     }});

    cases.push_back({"table_status",
                     bytes{0x03, 0x00, 0x01, 0x01, 0x05, 0, 0, 0},
                     from(bytes_of(CMD_GR_TableStatus{.table_id = 3, .playing = 1, .locked = 1, .play_count = 5})),
                     [](wire_bytes p) {
                         const auto r = read_table_status(p);
                         if (r) {
                             EXPECT_EQ(r->table_id, 3);
                             EXPECT_EQ(r->playing, 1);
                             EXPECT_EQ(r->locked, 1);
                             EXPECT_EQ(r->play_count, 5u);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back({"private_table",
                     layout(44, {{0, {0x03, 0x00, 0x02, 0x00, 0x08, 0, 0, 0, 0x11, 0x27, 0, 0}}, {12, text("123456")}}),
                     from(bytes_of(write_private_table(
                         {.table_id = 3, .played_count = 2, .series_count = 8, .owner_user_id = 10001}, "123456"))),
                     [](wire_bytes p) {
                         const auto r = read_private_table(p);
                         if (r) {
                             EXPECT_EQ(r->table_id, 3);
                             EXPECT_EQ(r->played_count, 2);
                             EXPECT_EQ(r->series_count, 8u);
                             EXPECT_EQ(r->owner_user_id, 10001u);
                             EXPECT_EQ(wire::text_of(r->table_number), "123456");
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back(
        {"game_round",
         bytes{0x78, 0x56, 0x34, 0x12, 0x03, 0x00, 0x01, 0x00},
         from(bytes_of(CMD_GR_GameRound{.round_key = 0x12345678, .table_id = 3, .round_status = GAME_ROUND_OPEN})),
         [](wire_bytes p) {
             const auto r = read_game_round(p);
             if (r) {
                 EXPECT_EQ(r->round_key, 0x12345678u);
                 EXPECT_EQ(r->table_id, 3);
                 EXPECT_EQ(r->round_status, 1);
             }
             return r.has_value();
         },
         {},
         longer_payload::accepted});

    cases.push_back({"system_message",
                     joined({{0x01, 0x10, 0x04, 0x00}, text("bye"), {0}}),
                     from(write_system_message(0x1001, "bye")->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_system_message(p);
                         if (r) {
                             EXPECT_EQ(r->type, 0x1001);
                             EXPECT_EQ(r->text, "bye");
                         }
                         return r.has_value();
                     }});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(room, record_cases, testing::ValuesIn(room_cases()), case_name);

TEST(user_come_descriptors, that_end_exactly_at_the_payload_end_are_all_read) {
    const bytes literal = joined({kUserHead,
                                  {0x08, 0x00, 0x0A, 0x00},
                                  text("laowang"),
                                  {0},
                                  {0x01, 0x00, 0x30, 0x01},
                                  {0x05},
                                  {0x04, 0x00, 0x2D, 0x01},
                                  text("sig"),
                                  {0},
                                  {0x11, 0x00, 0x0D, 0x00},
                                  text("5pyb5bKa6ICB546L"),
                                  {0}});
    const auto read = read_user_come(view(literal));
    ASSERT_TRUE(read);
    expect_user_head(read->record);
    EXPECT_EQ(read->nickname_gbk, "laowang");
    EXPECT_EQ(read->user_byte, 5);
    EXPECT_EQ(read->second_text, "sig");
    EXPECT_EQ(read->nickname_base64, "5pyb5bKa6ICB546L");

    // Written in the order 10, 304, 301, 13.
    const auto written = write_user_come(*read);
    ASSERT_TRUE(written);
    EXPECT_EQ(hex(from(written->bytes())), hex(literal));
}

// Texts from the room server end at their NUL, their slot or the payload, and any payload is a sit refusal's text.
TEST(room_texts, end_at_their_nul_their_slot_or_the_payload) {
    EXPECT_EQ(read_sit_failed(view(joined({text("full"), {0}}))), "full");
    EXPECT_EQ(read_sit_failed(view(text("no end"))), "no end");
    EXPECT_EQ(read_sit_failed(view(bytes{})), "");
    EXPECT_EQ(hex(from(write_sit_failed("full")->bytes())), hex(joined({text("full"), {0}})));

    const auto refusal = read_room_logon_error(view(joined({{0x03, 0, 0, 0}, text("cut")})));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "cut");

    const auto table = read_private_table(view(layout(44, {{0, {0x03, 0x00}}, {12, bytes(32, '9')}})));
    ASSERT_TRUE(table);
    EXPECT_EQ(wire::text_of(table->table_number), std::string(32, '9'));

    const bytes unterminated =
        joined({kUserHead, {0x20, 0x00, 0x0A, 0x00}, bytes(32, 'n'), {0x03, 0x00, 0x2D, 0x01}, text("sig")});
    const auto user = read_user_come(view(unterminated));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nickname_gbk, std::string(32, 'n'));
    EXPECT_EQ(user->second_text, "sig");
}

TEST(user_come_descriptors, beyond_their_bounds_are_skipped) {
    const bytes literal = joined({kUserHead,
                                  {0x21, 0x00, 0x0A, 0x00},
                                  bytes(32, 'n'),
                                  {0}, // 33 bytes: too long
                                  {0x02, 0x00, 0x30, 0x01},
                                  {0x05, 0x06}, // 304 of two bytes
                                  {0x03, 0x00, 0x2D, 0x01},
                                  text("ok"),
                                  {0}});
    const auto read = read_user_come(view(literal));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->nickname_gbk, "");
    EXPECT_FALSE(read->user_byte);
    EXPECT_EQ(read->second_text, "ok");
}

TEST(user_come_writer, keeps_the_channel_limit_for_descriptors) {
    room_user user{.record = user_head(), .nickname_gbk = std::string(31, 'n')};
    // 248 + 4 + 32 bytes.
    EXPECT_TRUE(write_user_come(user, 284));
    EXPECT_FALSE(write_user_come(user, 283));
    EXPECT_FALSE(write_user_come({.nickname_gbk = std::string(32, 'n')}));
}

struct message_case {
    const char* name;
    bytes payload;
    bool accepted;
    const char* text;
};

// The length counts the terminator; whatever its last byte holds is taken as one.
const message_case kMessageCases[] = {
    {"last_byte_is_the_terminator", joined({{0x00, 0x02, 0x04, 0x00}, text("bye!")}), true, "bye"},
    {"inner_nul_ends_the_text", joined({{0x00, 0x02, 0x04, 0x00}, {'a', 0, 'b', 0}}), true, "a"},
    {"one_byte_text_is_empty", bytes{0x00, 0x02, 0x01, 0x00, 0x00}, true, ""},
    {"length_zero_is_refused", bytes{0x00, 0x02, 0x00, 0x00}, false, ""},
    {"length_beyond_the_payload", joined({{0x00, 0x02, 0x05, 0x00}, text("bye"), {0}}), false, ""},
    {"length_short_of_the_payload", joined({{0x00, 0x02, 0x03, 0x00}, text("bye"), {0}}), false, ""},
};

class system_message_cases : public testing::TestWithParam<message_case> {};

TEST_P(system_message_cases, read_as_the_rules_say) {
    const auto read = read_system_message(view(GetParam().payload));
    ASSERT_EQ(read.has_value(), GetParam().accepted);
    if (read) {
        EXPECT_EQ(read->type, 0x0200);
        EXPECT_EQ(read->text, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(room, system_message_cases, testing::ValuesIn(kMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(table_info_reader, takes_a_count_of_zero_and_refuses_a_count_the_payload_lacks) {
    EXPECT_TRUE(read_table_info(view(bytes{0, 0, 0, 0})));
    // Three entries need 28 bytes.
    EXPECT_FALSE(read_table_info(view(layout(27, {{0, {0x03, 0x00}}}))));
    EXPECT_TRUE(read_table_info(view(layout(28, {{0, {0x03, 0x00}}}))));
}

} // namespace
