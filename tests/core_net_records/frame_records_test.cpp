/*
 * Compares the payloads of the game frame with literal bytes, both as written and as read back.
 * frame_cases() supplies the records to the shared record_cases suite. Chat needs more: the same
 * bytes go through two readers with different rules, so the reader of table chat has its own table
 * and the stricter reader of client chat its own test. The last tests cover texts that fill their
 * space without a NUL, and the message that puts a command in front of another payload.
 */
#include "core/net/frame_records.h"

#include "record_cases.h"

namespace {

// Each entry gives a name, the literal bytes, the bytes the code produces and a lambda that reads
// them. Where an entry goes on, the next members are the text slots as offset and length, then the
// setting for longer payloads, then a size. Empty braces hold the place of absent slots so that
// later members land correctly.
std::vector<record_case> frame_cases() {
    std::vector<record_case> cases;
    cases.push_back({"option", bytes{0x01}, from(bytes_of(CMD_GF_Option{1})), [](wire_bytes p) {
                         const auto r = read_option(p);
                         if (r) {
                             EXPECT_EQ(r->allow_look, 1);
                         }
                         return r.has_value();
                     }});

    // Two single bytes, status first: 100 is 0x64.
    cases.push_back({"game_status",
                     bytes{0x64, 0x01},
                     from(bytes_of(CMD_GF_GameStatus{100, 1})),
                     [](wire_bytes p) {
                         const auto r = read_game_status(p);
                         if (r) {
                             EXPECT_EQ(r->game_status, 100);
                             EXPECT_EQ(r->allow_look, 1);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    // The length at 0 counts the NUL: three letters make 4, and the whole payload is 16 + 4 = 20
    // bytes. The user id sits at 8, and the bytes between are zero.
    const bytes chat = joined({layout(16, {{0, {0x04, 0x00}}, {8, {0x11, 0x27, 0, 0}}}), text("hi!"), {0}});
    cases.push_back({"client_chat",
                     chat,
                     from(write_user_chat(10001, "hi!")->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_client_chat(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->text, "hi!");
                         }
                         return r.has_value();
                     },
                     {{16, 4}}});
    // Same bytes as client_chat, but no text slot is listed here, since this reader also takes a
    // text without a NUL, as the table further down shows.
    cases.push_back({"table_chat", chat, from(write_user_chat(10001, "hi!")->bytes()), [](wire_bytes p) {
                         const auto r = read_user_chat(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->text, "hi!");
                         }
                         return r.has_value();
                     }});

    // Five 4-byte numbers. The target user comes before the user: 10002 is 12 27 and stands at 12,
    // 10001 is 11 27 and stands at 16.
    cases.push_back(
        {"send_gift",
         bytes{0, 0, 0, 0, 0x02, 0, 0, 0, 0x05, 0, 0, 0, 0x12, 0x27, 0, 0, 0x11, 0x27, 0, 0},
         from(bytes_of(CMD_GF_SendGift{
             .chair_id = 0, .target_chair_id = 2, .gift_id = 5, .target_user_id = 10002, .user_id = 10001})),
         [](wire_bytes p) {
             const auto r = read_send_gift(p);
             if (r) {
                 EXPECT_EQ(r->target_chair_id, 2u);
                 EXPECT_EQ(r->gift_id, 5u);
                 EXPECT_EQ(r->target_user_id, 10002u);
                 EXPECT_EQ(r->user_id, 10001u);
             }
             return r.has_value();
         }});

    // Three different numbers, so that two fields exchanged in the record or in the reader cannot
    // go unnoticed.
    cases.push_back({"prop_thrown",
                     bytes{0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x05, 0, 0, 0},
                     from(bytes_of(CMD_GF_PropThrown{.chair_id = 1, .target_chair_id = 2, .prop_id = 5})),
                     [](wire_bytes p) {
                         const auto r = read_prop_thrown(p);
                         if (r) {
                             EXPECT_EQ(r->chair_id, 1);
                             EXPECT_EQ(r->target_chair_id, 2);
                             EXPECT_EQ(r->prop_id, 5);
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted});

    cases.push_back({"allow_look",
                     bytes{0x12, 0x27, 0, 0, 0x01, 0, 0, 0},
                     from(bytes_of(CMD_GF_AllowLook{.user_id = 10002, .allow = 1})),
                     [](wire_bytes p) {
                         const auto r = read_allow_look(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10002u);
                             EXPECT_EQ(r->allow, 1);
                         }
                         return r.has_value();
                     }});

    // The chair comes first and the user second, while allow_look starts with the user. Both are 8
    // bytes long, so the size does not tell them apart.
    cases.push_back({"ask_look",
                     bytes{0x02, 0, 0, 0, 0x12, 0x27, 0, 0},
                     from(bytes_of(CMD_GF_AskLook{.chair_id = 2, .user_id = 10002})),
                     [](wire_bytes p) {
                         const auto r = read_ask_look(p);
                         if (r) {
                             EXPECT_EQ(r->chair_id, 2u);
                             EXPECT_EQ(r->user_id, 10002u);
                         }
                         return r.has_value();
                     }});

    cases.push_back(
        {"dissolve_request", bytes{0x11, 0x27, 0, 0}, from(bytes_of(CMD_GF_DissolveRequest{10001})), [](wire_bytes p) {
             const auto r = read_dissolve_request(p);
             if (r) {
                 EXPECT_EQ(r->user_id, 10001u);
             }
             return r.has_value();
         }});

    // The text starts right behind the 4-byte vote, and no length is stored: the NUL or the
    // payload's end closes it. The 4 that ends this entry is the size of that fixed part, which
    // can be read without any text.
    cases.push_back({"dissolve_notice",
                     joined({{0x01, 0, 0, 0}, text("vote"), {0}}),
                     from(write_dissolve_notice(1, "vote")->bytes()),
                     [](wire_bytes p) {
                         const auto r = read_dissolve_notice(p);
                         if (r) {
                             EXPECT_EQ(r->vote, 1);
                             EXPECT_EQ(r->text, "vote");
                         }
                         return r.has_value();
                     },
                     {},
                     longer_payload::accepted,
                     4});

    cases.push_back({"dissolve_answer",
                     bytes{0x11, 0x27, 0, 0, 0x01, 0, 0, 0},
                     from(bytes_of(CMD_GF_DissolveAnswer{.user_id = 10001, .answer = 1})),
                     [](wire_bytes p) {
                         const auto r = read_dissolve_answer(p);
                         if (r) {
                             EXPECT_EQ(r->user_id, 10001u);
                             EXPECT_EQ(r->answer, 1u);
                         }
                         return r.has_value();
                     }});

    // The numbers take 16 bytes: 4 for the user and 2 for each of the six others. The kind name
    // then has 32 bytes from 16 to 48, and the server name 68 bytes from 48 to 116.
    cases.push_back(
        {"channel_server_info",
         layout(116,
                {{0, {0x11, 0x27, 0, 0, 0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x01, 0x00, 0xCF, 0x00, 0x04, 0x00}},
                 {16, text("mahjong")},
                 {48, text("room-1")}}),
         from(bytes_of(write_channel_server_info({.user_id = 10001,
                                                  .table_id = 2,
                                                  .chair_id = 1,
                                                  .first_value = 5,
                                                  .server_id = 1,
                                                  .second_value = 207,
                                                  .chair_count = 4},
                                                 "mahjong",
                                                 "room-1"))),
         [](wire_bytes p) {
             const auto r = read_channel_server_info(p);
             if (r) {
                 EXPECT_EQ(r->user_id, 10001u);
                 EXPECT_EQ(r->table_id, 2);
                 EXPECT_EQ(r->chair_id, 1);
                 // 5 lies between the chair and the server id on the wire, and 207 between the
                 // server id and the chair count, so these two carried values depend on the field
                 // order.
                 EXPECT_EQ(r->first_value, 5);
                 EXPECT_EQ(r->server_id, 1);
                 EXPECT_EQ(r->second_value, 207);
                 EXPECT_EQ(r->chair_count, 4);
                 EXPECT_EQ(wire::text_of(r->kind_name), "mahjong");
                 EXPECT_EQ(wire::text_of(r->server_name), "room-1");
             }
             return r.has_value();
         },
         {},
         longer_payload::accepted});

    // 12 bytes: the user in 4, chair and status word in 2 each, and the status in 4 from offset 8.
    cases.push_back(
        {"channel_user_status",
         bytes{0x11, 0x27, 0, 0, 0x01, 0x00, 0x09, 0x00, 0x02, 0, 0, 0},
         from(bytes_of(tagChannelUserStatus{.user_id = 10001, .chair_id = 1, .status_word = 9, .user_status = 2})),
         [](wire_bytes p) {
             const auto r = read_channel_user_status(p);
             if (r) {
                 EXPECT_EQ(r->user_id, 10001u);
                 EXPECT_EQ(r->chair_id, 1);
                 EXPECT_EQ(r->status_word, 9);
                 EXPECT_EQ(r->user_status, 2);
             }
             return r.has_value();
         },
         {},
         longer_payload::accepted});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(frame, record_cases, testing::ValuesIn(frame_cases()), case_name);

// For refused payloads the text is left empty and is not compared. It is a std::string because one
// case expects 1000 letters.
struct chat_case {
    const char* name;
    bytes payload;
    bool accepted;
    std::string text;
};

// The table chat from the server is refused only for a size that is not its length + 16.
const chat_case kTableChatCases[] = {
    {"length_zero_is_an_empty_text", layout(16, {{8, {0x11, 0x27, 0, 0}}}), true, ""},
    {"no_trailing_nul", joined({layout(16, {{0, {0x03, 0x00}}, {8, {0x11, 0x27, 0, 0}}}), text("abc")}), true, "abc"},
    {"inner_nul_ends_the_text",
     joined({layout(16, {{0, {0x03, 0x00}}, {8, {0x11, 0x27, 0, 0}}}), {'a', 0, 'c'}}),
     true,
     "a"},
    {"text_of_1000_bytes",
     joined({layout(16, {{0, {0xE9, 0x03}}, {8, {0x11, 0x27, 0, 0}}}), bytes(1000, 'a'), {0}}),
     true,
     std::string(1000, 'a')},
    {"length_one_short_of_the_payload", joined({layout(16, {{0, {0x03, 0x00}}}), text("abc"), {0}}), false, ""},
    {"length_past_the_payload", joined({layout(16, {{0, {0x05, 0x00}}}), text("abc"), {0}}), false, ""},
    {"head_cut_short", layout(15, {}), false, ""},
};

// A fixture of its own, since the parameter type is part of the fixture and these cases are not
// record_case values.
class table_chat_cases : public testing::TestWithParam<chat_case> {};

// The length field decides: 3 + 16 = 19 does not match a payload of 20 bytes, and neither does 5 +
// 16 = 21. With a matching length the text may lack its NUL, or end early at an inner one, as 'a',
// 0, 'c' reads as "a". The accepted cases all carry user 10001.
TEST_P(table_chat_cases, read_as_the_frame_takes_them) {
    const auto read = read_user_chat(view(GetParam().payload));
    ASSERT_EQ(read.has_value(), GetParam().accepted);
    if (read) {
        EXPECT_EQ(read->user_id, 10001u);
        EXPECT_EQ(read->text, GetParam().text);
    }
}

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(frame, table_chat_cases, testing::ValuesIn(kTableChatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bound is 501 bytes with the NUL, thus 500 letters. Reader and writer are both tried on each
// side of it, so they must be changed together. The table chat reader has no such bound and takes
// 1000 letters.
TEST(client_chat_reader, demands_the_exact_length_the_nul_and_the_bound) {
    const bytes head_500 = layout(16, {{0, {0xF5, 0x01}}}); // 501
    const bytes head_501 = layout(16, {{0, {0xF6, 0x01}}}); // 502
    EXPECT_TRUE(read_client_chat(view(joined({head_500, bytes(500, 'a'), {0}}))));
    EXPECT_FALSE(read_client_chat(view(joined({head_501, bytes(501, 'a'), {0}}))));
    EXPECT_FALSE(read_client_chat(view(layout(16, {})))); // a length of 0 has no NUL
    EXPECT_FALSE(write_user_chat(1, std::string(501, 'a')));
    const auto longest = write_user_chat(1, std::string(500, 'a'));
    ASSERT_TRUE(longest);
    // 16 bytes of head, 500 letters and the NUL. The stored length is 501, or 0x01F5, whose low
    // byte comes first.
    EXPECT_EQ(longest->size(), 517);
    EXPECT_EQ(longest->data()[0], 0xF5);
    EXPECT_EQ(longest->data()[1], 0x01);
}

TEST(frame_texts, end_at_their_nul_their_slot_or_the_payload) {
    const auto notice = read_dissolve_notice(view(joined({{0x01, 0, 0, 0}, text("no end")})));
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, "no end");
    // The vote alone is a complete notice with an empty text.
    EXPECT_EQ(read_dissolve_notice(view(bytes{0, 0, 0, 0}))->text, "");

    // Both names fill their slots to the last byte. The different letters would show a kind name
    // that runs on from offset 48 into the server name.
    const auto info = read_channel_server_info(view(layout(116, {{16, bytes(32, 'k')}, {48, bytes(68, 'r')}})));
    ASSERT_TRUE(info);
    EXPECT_EQ(wire::text_of(info->kind_name), std::string(32, 'k'));
    EXPECT_EQ(wire::text_of(info->server_name), std::string(68, 'r'));
}

TEST(channel_socket_message, carries_the_command_in_front_of_the_payload) {
    // Main command 101 is 0x65 and sub command 200 is 0xC8, each in two bytes, and the payload
    // follows from offset 4.
    const bytes literal{0x65, 0x00, 0xC8, 0x00, 'a', 'b'};
    const bytes payload{'a', 'b'};
    const auto written = write_channel_socket_message({MDM_GF_FRAME, SUB_GF_USER_CHAT}, view(payload));
    ASSERT_TRUE(written);
    EXPECT_EQ(hex(from(written->bytes())), hex(literal));
    const auto read = read_channel_socket_message(view(literal));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->command.main, 101);
    EXPECT_EQ(read->command.sub, 200);
    EXPECT_EQ(from(read->payload), payload);
    // Three bytes cannot hold the 4-byte command.
    EXPECT_FALSE(read_channel_socket_message(view(bytes{0x65, 0x00, 0xC8})));
    // The command counts toward the limit: 4 + 4093 = 4097 is refused, while 4 + 4092 = 4096 fits
    // exactly.
    EXPECT_FALSE(write_channel_socket_message({1, 2}, view(bytes(4093, 0))));
    EXPECT_TRUE(write_channel_socket_message({1, 2}, view(bytes(4092, 0))));
}

} // namespace
