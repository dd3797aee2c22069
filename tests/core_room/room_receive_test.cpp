// What the room client takes from the room server, byte by byte: the shortest payloads the protocol allows, the
// longer ones, and the malformed ones, which close the connection without telling the room callback.
#include <gtest/gtest.h>

#include <functional>

#include "room_test_support.h"

namespace {

// Feeds single messages to a logged-on room client and checks whether it applies them or drops the
// connection. Each entry of kCases gives the main and sub numbers, the payload, whether the
// connection must close, and a check of the client's state afterwards. The entries mostly come in
// pairs, one payload of the least accepted length and one a byte shorter, which must leave the
// state as it was. Numbers in the payloads are little-endian, so 0x12, 0x27 reads as 0x2712, user
// 10002. The fixture starts every case from the same logged-on state.
bytes joined(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Adds no terminating NUL, which the cases about unterminated texts depend on.
bytes chars(const std::string& s) { return bytes(s.begin(), s.end()); }

// Declared early because receive_case names it in a function type, while the class itself needs
// receive_case as its parameter.
class room_receive_test;

struct receive_case {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* name;
    std::uint16_t main;
    std::uint16_t sub;
    bytes payload;
    // True for malformed payloads and also for well-formed refusals, which end the connection
    // after reporting "finish".
    bool closes;
    // Runs for closing cases as well, where it can show that a short payload changed nothing. The
    // empty default lets a case check the connection alone.
    std::function<void(room_receive_test&)> applied = [](room_receive_test&) {};
};

/// Connected and logged on as 10001 at no table, in a room of 10 tables of 4 chairs.
class room_receive_test : public testing::TestWithParam<receive_case>, public room_fixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(connect());
        log_on(room, 10001);
        // Drops the events of connecting and logging on, so that what a case finds was caused by
        // its own payload.
        callback.events.clear();
    }

public:
    // Gives an empty string when nothing was recorded, so a comparison fails plainly instead of
    // reading past an empty list.
    std::string last_event() const { return callback.events.empty() ? "" : callback.events.back(); }
};

// User 10002 at table 2, chair 1, seated, with 5000 gold.
const bytes kUserRecord =
    literal(248, {{4, {0x12, 0x27, 0, 0}}, {20, {0x02, 0x00}}, {22, {0x01, 0x00}}, {26, {0x02}}, {32, {0x88, 0x13}}});

// Lengths follow from the layouts. Table locks are a 4-byte head with the count, then 8 bytes a
// table: three tables need 4 + 3 * 8 = 28 bytes, the lock of table 2 lies at 4 + 2 * 8 = 20, and
// 27 bytes are refused whole. A private table's number fills 32 bytes from offset 12, which makes
// 44. A system message carries its text length in bytes 2 and 3, and that must equal the bytes
// that follow: 3 with "bye" is accepted, 2 with "bye" closes, and so does 0.
const receive_case kCases[] = {
    {"logon_success_of_four_bytes",
     1,
     100,
     {0x12, 0x27, 0, 0},
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_self_user_id(), 10002); }},
    {"logon_success_with_bytes_behind",
     1,
     100,
     {0x12, 0x27, 0, 0, 0x09},
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_self_user_id(), 10002); }},
    {"short_logon_success",
     1,
     100,
     {0x12, 0x27, 0},
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_self_user_id(), 10001); }},
    {"refusal_of_the_code_alone",
     1,
     101,
     {0x03, 0, 0, 0},
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.last_event(), "finish 2 (3) 3"); }},
    {"refusal_whose_text_has_no_nul",
     1,
     101,
     joined({{0x03, 0, 0, 0}, chars("full")}),
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.last_event(), "finish 2 full(3) 3"); }},
    {"short_refusal", 1, 101, {0x03, 0, 0}, true, [](room_receive_test& t) { EXPECT_TRUE(t.callback.events.empty()); }},
    {"user_of_the_record_alone",
     2,
     100,
     kUserRecord,
     false,
     [](room_receive_test& t) {
         // A failed assertion leaves only this lambda, which is enough to keep the next lines from
         // using a null user.
         ASSERT_NE(t.room.select_user_data(10002), nullptr);
         // Bytes 0x88, 0x13 at offset 32 read as 0x1388, which is 5000.
         EXPECT_EQ(t.room.select_user_data(10002)->gold, 5000);
         // Table 2 comes from offset 20 and chair 1 from offset 22; the chair must hold the same
         // record that the lookup by id returns.
         EXPECT_EQ(t.room.get_table(2)->get_user_data(1), t.room.select_user_data(10002));
     }},
    {"user_whose_nickname_has_no_nul",
     2,
     100,
     joined({kUserRecord, {0x06, 0x00, 0x0A, 0x00}, chars("laowan")}),
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_nickname(10002), "laowan"); }},
    {"short_user",
     2,
     100,
     bytes(kUserRecord.begin(), kUserRecord.end() - 1),
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.room.select_user_data(10002), nullptr); }},
    {"status_of_twelve_bytes",
     2,
     101,
     {0x11, 0x27, 0, 0, 0x03, 0x00, 0x00, 0x00, 0, 0, 0x02, 0},
     false,
     [](room_receive_test& t) {
         // The id 0x2711 is the own user, 10001, and the 3 after it is the table; until then the
         // user was at kNoTable.
         EXPECT_EQ(t.room.get_self_user_data()->table_id, 3);
         // Taking a seat at a table is what makes the own user's status raise StartGame.
         EXPECT_EQ(t.last_event(), "StartGame");
     }},
    {"short_status",
     2,
     101,
     {0x11, 0x27, 0, 0, 0x03, 0x00, 0x00, 0x00, 0, 0, 0x02},
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_self_user_data()->table_id, kNoTable); }},
    {"score_of_136_bytes",
     2,
     102,
     literal(136, {{0, {0x11, 0x27, 0, 0}}, {8, {0x10, 0x27}}}),
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_self_user_data()->gold, 10000); }},
    {"short_score",
     2,
     102,
     literal(135, {{0, {0x11, 0x27, 0, 0}}, {8, {0x10, 0x27}}}),
     true,
     [](room_receive_test& t) { EXPECT_NE(t.room.get_self_user_data()->gold, 10000); }},
    {"sit_refusal_without_a_text",
     2,
     103,
     {},
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.last_event(), "finish 2  -1"); }},
    {"sit_refusal_whose_text_has_no_nul",
     2,
     103,
     chars("full"),
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.last_event(), "finish 2 full -1"); }},
    {"chat", 2, 200, {0x01}, false},
    {"room_info_of_eight_bytes",
     3,
     100,
     {0x01, 0x00, 0xCF, 0x00, 0x03, 0x00, 0x04, 0x00},
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_table_count(), 3); }},
    {"short_room_info",
     3,
     100,
     {0x01, 0x00, 0xCF, 0x00, 0x03, 0x00, 0x04},
     true,
     [](room_receive_test& t) { EXPECT_EQ(t.room.get_table_count(), 10); }},
    {"no_table_locks", 4, 100, {0x00, 0x00, 0x00, 0x00}, false},
    {"three_table_locks",
     4,
     100,
     literal(28, {{0, {0x03, 0x00}}, {20, {0x01}}}),
     false,
     [](room_receive_test& t) { EXPECT_TRUE(t.room.get_table(2)->is_lock()); }},
    {"three_table_locks_in_27_bytes",
     4,
     100,
     literal(27, {{0, {0x03, 0x00}}, {20, {0x01}}}),
     true,
     [](room_receive_test& t) { EXPECT_FALSE(t.room.get_table(2)->is_lock()); }},
    {"table_status_of_eight_bytes",
     4,
     101,
     {0x01, 0x00, 0x00, 0x01, 0x07, 0, 0, 0},
     false,
     [](room_receive_test& t) {
         // Bytes 0 and 1 name table 1, and the 1 in byte 3 is the lock; byte 2 is zero here, so
         // reading the lock from there would fail.
         EXPECT_TRUE(t.room.get_table(1)->is_lock());
         // The count is read from byte 4 on, where 0x07 stands.
         EXPECT_EQ(t.room.get_table(1)->get_play_count(), 7);
     }},
    {"short_table_status",
     4,
     101,
     {0x01, 0x00, 0x00, 0x01, 0x07, 0, 0},
     true,
     [](room_receive_test& t) { EXPECT_FALSE(t.room.get_table(1)->is_lock()); }},
    {"private_table_whose_number_fills_its_slot",
     4,
     103,
     literal(44, {{0, {0x02, 0x00}}, {12, bytes(32, '9')}}),
     false,
     [](room_receive_test& t) { EXPECT_EQ(wire::text_of(t.room.m_private_table.table_number), std::string(32, '9')); }},
    {"short_private_table",
     4,
     103,
     literal(43, {{12, chars("123456")}}),
     true,
     [](room_receive_test& t) { EXPECT_EQ(wire::text_of(t.room.m_private_table.table_number), ""); }},
    {"game_round_of_eight_bytes",
     4,
     104,
     {0x2A, 0, 0, 0, 0x02, 0x00, 0x01, 0x00},
     false,
     [](room_receive_test& t) { EXPECT_EQ(t.host.rounds_added.size(), 1u); }},
    {"short_game_round",
     4,
     104,
     {0x2A, 0, 0, 0, 0x02, 0x00, 0x01},
     true,
     [](room_receive_test& t) { EXPECT_TRUE(t.host.rounds_added.empty()); }},
    {"system_message_of_a_terminator_alone", 10, 100, {0x00, 0x02, 0x01, 0x00, 0x00}, false},
    {"system_message_whose_last_byte_is_no_nul", 10, 100, joined({{0x00, 0x02, 0x03, 0x00}, chars("bye")}), false},
    {"system_message_of_length_zero", 10, 100, {0x00, 0x02, 0x00, 0x00}, true},
    {"system_message_longer_than_its_length", 10, 100, joined({{0x00, 0x02, 0x02, 0x00}, chars("bye")}), true},
    {"server_information", 11, 1, {0x01, 0x02}, false},
    {"game_message_before_a_game", 100, 1, {}, false},
};

TEST_P(room_receive_test, IsAppliedOrClosesTheConnectionAsTheProtocolSays) {
    const receive_case& c = GetParam();
    feed(room, c.main, c.sub, c.payload);
    // Checked straight after feeding, with no pumping between: the client must have decided by the
    // time feed returns.
    EXPECT_EQ(room.is_connected(), !c.closes);
    if (c.closes) {
        // The server's end learns of the closing later, so this waits for it.
        EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
    }
    // Comes last and follows non-fatal checks, so the state is examined even when the connection
    // did not behave as expected.
    c.applied(*this);
}

INSTANTIATE_TEST_SUITE_P(Messages, room_receive_test, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
