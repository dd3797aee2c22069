// What the room client sends, byte by byte, as the loopback room server receives it.
#include <gtest/gtest.h>

#include "room_test_support.h"

namespace {

// The same text as the fixture's password_md5. It travels as 32 characters, not as 16 binary
// bytes.
const bytes kDigest = text_bytes("e10adc3949ba59abbe56e057f20f883e");

class room_wire_test : public testing::Test, protected room_fixture {};

TEST_F(room_wire_test, RoomLogonCarriesUserDigestAndClientVersions) {
    ASSERT_TRUE(connect());
    // The user id 10001 is 0x2711, low byte first at offset 8. The digest fills offsets 12 to 43,
    // and from 48 come the five client versions of the fake host as 32-bit values: 207 is 0xCF and
    // 101 is 0x65. The gaps must be zero.
    const server_packet& logon = sent()[0];
    EXPECT_EQ(logon.main, 1);
    EXPECT_EQ(logon.sub, 3);
    EXPECT_EQ(
        logon.payload,
        literal(68, {{8, {0x11, 0x27, 0x00, 0x00}}, {12, kDigest}, {48, {0x02, 0,    0, 0, 0x01, 0,    0, 0, 0x01, 0, 0,
                                                                         0,    0xCF, 0, 0, 0,    0x65, 0, 0, 0}}}));
}

TEST_F(room_wire_test, EndOfLogonAtNoTableAsksForAnyTable) {
    ASSERT_TRUE(connect());
    log_on(room, 10001);
    ASSERT_TRUE(wait_packets(2));
    EXPECT_EQ(sent()[1].main, 2);
    EXPECT_EQ(sent()[1].sub, 1);
    // The first two bytes are the table, here 0xFFFF for no particular one.
    EXPECT_EQ(sent()[1].payload, (bytes{0xFF, 0xFF, 0, 0, 0, 0, 0}));
}

TEST_F(room_wire_test, SittingDownAgainNamesTheOwnTable) {
    ASSERT_TRUE(connect());
    log_on(room, 10001);
    // The status moves the own user to table 7, chair 2. The request then names the table but not
    // the chair, and it is the third packet because the end of the logon already sent one.
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(10001, 7, 2, USER_STATUS_SEATED));
    room.sit_down();
    ASSERT_TRUE(wait_packets(3));
    EXPECT_EQ(sent()[2].payload, (bytes{0x07, 0x00, 0, 0, 0, 0, 0}));
}

// The first three fields go to set_action_type, rule is what the host returns for kind 207, and
// sub and payload are what the server must receive.
struct action_case {
    int type;
    int value;
    std::string text;
    std::string rule;
    std::uint16_t sub;
    bytes payload;
};

class room_action_wire_test : public testing::TestWithParam<action_case>, protected room_fixture {};

TEST_P(room_action_wire_test, ActionSetBeforeTheLogonIsSentAtItsEnd) {
    const action_case& c = GetParam();
    host.rules[207] = c.rule;
    ASSERT_TRUE(connect());
    room.set_action_type(c.type, c.value, c.text);
    log_on(room, 10001);
    ASSERT_TRUE(wait_packets(2));
    EXPECT_EQ(sent()[1].main, 2);
    EXPECT_EQ(sent()[1].sub, c.sub);
    EXPECT_EQ(sent()[1].payload, c.payload);
    // The action takes the place of the request for any table, so the logon and this packet are
    // the whole traffic.
    EXPECT_EQ(sent().size(), 2u);
}

// A new table carries the own user id and, from offset 4, the host's rule text. The text given
// with the action, "10002,10003", does not appear in the packet, and an empty rule leaves the
// other 1024 bytes zero.
INSTANTIATE_TEST_SUITE_P(
    Actions, room_action_wire_test,
    testing::Values(action_case{ROOM_ACTION_LOOK_USER, 10002, "", "", 5, {0x12, 0x27, 0x00, 0x00}},
                    action_case{ROOM_ACTION_JOIN_TABLE, 0, "123456", "", 7, literal(32, {{0, text_bytes("123456")}})},
                    action_case{ROOM_ACTION_NEW_TABLE,
                                0,
                                "10002,10003",
                                R"({"js":8,"pwd":1})",
                                6,
                                literal(1028, {{0, {0x11, 0x27, 0x00, 0x00}}, {4, text_bytes(R"({"js":8,"pwd":1})")}})},
                    action_case{ROOM_ACTION_NEW_TABLE, 0, "", "", 6, literal(1028, {{0, {0x11, 0x27, 0x00, 0x00}}})}));

TEST_F(room_wire_test, StandUpAndLeaveAreHeaderOnly) {
    ASSERT_TRUE(connect());
    // The flag picks the command: false sends sub 3, true sends sub 4. Neither waits for the end
    // of the logon.
    room.stand_up(false);
    room.stand_up(true);
    ASSERT_TRUE(wait_packets(3));
    EXPECT_EQ(sent()[1].sub, 3);
    EXPECT_TRUE(sent()[1].payload.empty());
    EXPECT_EQ(sent()[2].sub, 4);
    EXPECT_TRUE(sent()[2].payload.empty());
}

TEST_F(room_wire_test, SittingDownFromWatchingNamesTableAndChair) {
    ASSERT_TRUE(connect());
    EXPECT_EQ(room.sit_down_from_look(5, 2), 0); // the own user is not known yet
    log_on(room, 10001);
    EXPECT_EQ(room.sit_down_from_look(5, 2), 1);
    ASSERT_TRUE(wait_packets(3));
    // Index 2 also proves that the refused call sent nothing; otherwise the request for any table
    // would stand here.
    EXPECT_EQ(sent()[2].main, 2);
    EXPECT_EQ(sent()[2].sub, 8);
    EXPECT_EQ(sent()[2].payload, (bytes{0x05, 0x00, 0x02, 0x00}));
}

} // namespace
