// The game-frame base: its users, seat rotation and the frame messages it reads and sends.
#include "core/clients/game_frame.h"

#include <gtest/gtest.h>

#include "core/tools/class_tools.h"
#include "room_test_support.h"

namespace {

// In little-endian bytes 10001 is 11 27 00 00, which is how the own user shows up in the expected
// payloads below; 10002 is 12 27 00 00 and so on.
constexpr std::uint32_t kSelf = 10001;

// Turns the callbacks into lines of text, so that one vector shows which calls came, in what order
// and with which arguments. The handlers with a result answer 1, so an answer of 0 in a test comes
// from the frame's own checks and not from the game.
class recording_frame : public class_game_frame {
public:
    int on_game_message(int sub, unsigned char*, int size) override {
        events.push_back("game " + std::to_string(sub) + " " + std::to_string(size));
        return 1;
    }
    int on_game_scene_message(int status, bool look, unsigned char*, int size) override {
        events.push_back("scene " + std::to_string(status) + " " + std::to_string(look) + " " + std::to_string(size));
        return 1;
    }
    void on_game_user_enter(tagUserData* user, int chair, bool watching) override {
        record("enter", user, chair, watching);
    }
    // The line is recorded before `on_left` runs, so a hook that closes the frame still leaves the
    // departure that triggered it in `events`.
    void on_game_user_left(tagUserData* user, int chair, bool watching) override {
        record("left", user, chair, watching);
        if (on_left) on_left();
    }
    // The status number is joined to the word: a user who sits down gives "status2 ...", one who
    // watches "status4 ...", one who plays "status5 ...".
    void on_game_user_status(tagUserData* user, int chair, bool watching) override {
        record("status" + std::to_string(user->user_status), user, chair, watching);
    }
    void on_game_user_data(tagUserData* user, int chair, bool watching) override {
        record("data", user, chair, watching);
    }
    int on_game_user_chat(tagUserData* user, const char* text) override {
        events.push_back("chat " + std::to_string(user->user_id) + " " + text);
        return 1;
    }
    // The text arrives here in GBK and is converted, so that tests can compare it with the UTF-8
    // literals of this file. `on_game_close` below records its text unconverted, because that one
    // is already UTF-8.
    int on_system_message(int type, const char* text) override {
        events.push_back("system " + std::to_string(type) + " " + class_tools::gbk2utf(text, true));
        return 1;
    }
    void on_game_close(std::string text) override { events.push_back("close " + text); }

    // The form is what, user id, chair, watching: "left 10003 1 1" is user 10003 leaving chair 1
    // as a watcher.
    void record(const std::string& what, const tagUserData* user, int chair, bool watching) {
        events.push_back(what + " " + std::to_string(user->user_id) + " " + std::to_string(chair) + " " +
                         std::to_string(watching));
    }

    std::vector<std::string> events;
    std::function<void()> on_left;
};

/// A frame attached to a room client that is connected to the loopback room server, so that what the frame
/// sends arrives there. Channel messages are handed to the frame directly.
class game_frame_test : public testing::Test, protected room_fixture {
protected:
    // The order fixes the packet count that `frame_sent` and `wait_frame_packets` rely on. The
    // frame is attached after the first two packets have arrived, so its answer to the start
    // signal is the third, and whatever a test makes the frame send starts at index 3.
    void SetUp() override {
        ASSERT_TRUE(connect());
        log_on(room, kSelf);
        ASSERT_TRUE(wait_packets(2)); // the logon and the seat request
        room.set_game_frame_callback(&frame);
        ASSERT_TRUE(wait_packets(3)); // the start signal's option
    }

    /// Sends the frame a channel message.
    int channel(std::uint16_t main, std::uint16_t sub, bytes data = {}) {
        const CMD_Command command{main, sub};
        return frame.on_channel_message(&command, data.data(), static_cast<int>(data.size()));
    }
    // User and table are fixed to the own user and table 2, which is also the default table of
    // `user`. A second call in the same test is a new configuration and takes the other players
    // off their chairs.
    void configure(std::uint16_t chairs, std::uint16_t own_chair) {
        tagChannelServerInfo info{.user_id = kSelf, .table_id = 2, .chair_id = own_chair, .chair_count = chairs};
        ASSERT_EQ(channel(CHANNEL_MAIN_CONFIG, CHANNEL_SUB_SERVER_INFO, bytes_of_record(info)), 1);
    }
    // The answer must be 1 even where the frame ignores the user, as for a chair beyond the table:
    // a whole record is accepted and then has no effect. A failed ASSERT leaves this helper and
    // not the test that called it.
    void user(std::uint32_t id, std::uint16_t chair, std::uint8_t status, std::uint16_t table = 2) {
        tagUserData record;
        record.user_id = id;
        record.table_id = table;
        record.chair_id = chair;
        record.user_status = status;
        record.gold = 100;
        const auto payload = write_user_come(channel_record_of(record), kMaxChannelData);
        ASSERT_EQ(
            channel(
                CHANNEL_MAIN_USER, CHANNEL_SUB_USER_COME, bytes(payload->data(), payload->data() + payload->size())),
            1);
    }
    // The answer is left unchecked; tests look at the events and the chairs instead. The record
    // names no table, just the user, the chair and the new status.
    void status(std::uint32_t id, std::uint16_t chair, std::uint8_t value) {
        channel(CHANNEL_MAIN_USER,
                CHANNEL_SUB_USER_STATUS,
                bytes_of_record(tagChannelUserStatus{.user_id = id, .chair_id = chair, .user_status = value}));
    }
    /// The frame message as the room client forwards it.
    int frame_message(std::uint16_t sub, const bytes& payload) {
        // Four bytes of command come before the payload: main 101 (0x65), then the sub with its
        // low byte first, so sub 300 becomes 2C 01.
        bytes data{0x65, 0x00, static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(sub >> 8)};
        data.insert(data.end(), payload.begin(), payload.end());
        return channel(CHANNEL_MAIN_SOCKET, CHANNEL_SUB_SOCKET_MESSAGE, data);
    }
    /// The packets the frame sent since it answered the start signal of its attachment.
    std::vector<server_packet> frame_sent() const { return {sent().begin() + 3, sent().end()}; }
    // `count` leaves out the three packets of `SetUp`: waiting for 1 frame packet waits for 4 in
    // all.
    bool wait_frame_packets(std::size_t count) { return wait_packets(3 + count); }

    recording_frame frame;
};

// One table size with the own chair, and the view expected for each chair in turn; `views` must
// hold as many entries as there are chairs, since the test indexes it by chair.
struct rotation_case {
    std::uint16_t chairs;
    std::uint16_t own_chair;
    std::vector<int> views; // of chairs 0, 1, ...
};

class seat_rotation_test : public game_frame_test, public testing::WithParamInterface<rotation_case> {};

// With 2, 3 and 4 chairs the own chair lands on view chairs / 2, that is 1, 1 and 2. With nine
// chairs it lands on view 0. The other chairs follow in order and wrap around at the chair count.
TEST_P(seat_rotation_test, OwnChairTakesTheMiddleViewAndChairIdInvertsIt) {
    const rotation_case& c = GetParam();
    configure(c.chairs, c.own_chair);
    // The rotation is measured from the own user's chair, so the own user has to be at the table
    // before the first translation.
    user(kSelf, c.own_chair, USER_STATUS_SEATED);
    for (int chair = 0; chair < c.chairs; ++chair) {
        EXPECT_EQ(frame.switch_to_view_id(chair), c.views[static_cast<std::size_t>(chair)]) << chair;
        // Feeding the expected view back must give the chair again, which also shows that no two
        // chairs share a view.
        EXPECT_EQ(frame.switch_to_chair_id(c.views[static_cast<std::size_t>(chair)]), chair) << chair;
    }
}

// Three chairs with own chair 0 give view (chair + 1) % 3, hence 1, 2, 0. Nine chairs with own
// chair 4 give (chair + 5) % 9: chair 3 goes to view 8 and chair 4 to view 0.
INSTANTIATE_TEST_SUITE_P(Tables, seat_rotation_test,
                         testing::Values(rotation_case{4, 2, {0, 1, 2, 3}}, rotation_case{4, 0, {2, 3, 0, 1}},
                                         rotation_case{3, 0, {1, 2, 0}}, rotation_case{2, 1, {0, 1}},
                                         rotation_case{9, 4, {5, 6, 7, 8, 0, 1, 2, 3, 4}}));

// -1 is the answer for "no view" and "no chair", so callers have to check it before they use the
// result as an index. It comes before any configuration and also after one that carries a chair
// count of 0.
TEST_F(game_frame_test, SeatRotationNeedsTheOwnUserAndAChairCount) {
    room.close_room(); // neither the frame nor the room knows the own user now
    EXPECT_EQ(frame.switch_to_view_id(1), -1);
    EXPECT_EQ(frame.switch_to_chair_id(1), -1);
    configure(0, 0);
    EXPECT_EQ(frame.switch_to_view_id(1), -1);
}

// The longer text goes first. Had it been sent, it would be the first frame packet, and the check
// for 'b' below would meet an 'a'.
TEST_F(game_frame_test, ChatTextOf500BytesGoesOutAnd501DoesNot) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    EXPECT_EQ(frame.send_user_chat(std::string(501, 'a')), 0);
    EXPECT_EQ(frame.send_user_chat(std::string(500, 'b')), 1);
    ASSERT_TRUE(wait_frame_packets(1));
    const server_packet chat = frame_sent().at(0);
    EXPECT_EQ(chat.main, 101);
    EXPECT_EQ(chat.sub, 200);
    // 16 bytes of head, 500 of text and the closing NUL make 517. The head's length field counts
    // the NUL too: F5 01 is 501. The sender's id stands at offset 8.
    ASSERT_EQ(chat.payload.size(), 517u);
    EXPECT_EQ(bytes(chat.payload.begin(), chat.payload.begin() + 16),
              (bytes{0xF5, 0x01, 0, 0, 0, 0, 0, 0, 0x11, 0x27, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(chat.payload[16], 'b');
    EXPECT_EQ(chat.payload[515], 'b');
    EXPECT_EQ(chat.payload[516], 0);
}

// Target 0 stands for the whole table and is split into one packet for each receiver. The own user
// and the watcher 10004 get none, which leaves chairs 0 and 3. A target who is not at the table is
// answered 0 and sends nothing.
TEST_F(game_frame_test, GiftToEveryoneGoesToEachOtherPlayer) {
    configure(4, 1);
    user(kSelf, 1, USER_STATUS_SEATED);
    user(10002, 0, USER_STATUS_SEATED);
    user(10003, 3, USER_STATUS_READY);
    user(10004, 2, USER_STATUS_WATCHING);
    EXPECT_EQ(frame.send_gift(0, 5), 1);
    EXPECT_EQ(frame.send_gift(10009, 5), 0);
    ASSERT_TRUE(wait_frame_packets(2));
    const auto gifts = frame_sent();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0].sub, 303);
    // The receiver's chair is at offset 4, the gift at 8, the receiver's id at 12 and the sender's
    // id at 16. The second packet differs just in the receiver's chair and id.
    EXPECT_EQ(gifts[0].payload, (bytes{1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0x12, 0x27, 0, 0, 0x11, 0x27, 0, 0}));
    EXPECT_EQ(gifts[1].payload, (bytes{1, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 0x13, 0x27, 0, 0, 0x11, 0x27, 0, 0}));
}

// Which requests go out depends on the own role. A player may grant watching but not ask for it; a
// watcher may ask but not grant, and may ask just the player whose chair he names.
TEST_F(game_frame_test, WatchingAndDissolvingRequests) {
    configure(4, 1);
    user(kSelf, 1, USER_STATUS_SEATED);
    user(10002, 0, USER_STATUS_SEATED);
    EXPECT_EQ(frame.send_appply_look(0, 10002), 0); // a player does not ask
    EXPECT_EQ(frame.send_allow_look(10005, true), 1);
    EXPECT_EQ(frame.send_req_diss(), 1);
    EXPECT_EQ(frame.send_resp_diss(1), 1);
    // The same record changes both role and chair: the own user was a player on chair 1 and is now
    // a watcher at chair 0, where 10002 sits.
    status(kSelf, 0, USER_STATUS_WATCHING); // now watching chair 0
    EXPECT_EQ(frame.send_allow_look(10005, false), 0);
    EXPECT_EQ(frame.send_appply_look(0, 10003), 0);
    EXPECT_EQ(frame.send_appply_look(0, 10002), 1);
    // Seven requests were made and three of them were answered 0, so four packets are expected, in
    // the order of the calls. A refused request that was sent all the same would shift the entries
    // below.
    ASSERT_TRUE(wait_frame_packets(4));
    const auto sent_now = frame_sent();
    ASSERT_EQ(sent_now.size(), 4u);
    EXPECT_EQ(sent_now[0].sub, 304);
    EXPECT_EQ(sent_now[0].payload, (bytes{0x15, 0x27, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(sent_now[1].sub, 306);
    EXPECT_EQ(sent_now[1].payload, (bytes{0x11, 0x27, 0, 0}));
    EXPECT_EQ(sent_now[2].sub, 307);
    EXPECT_EQ(sent_now[2].payload, (bytes{0x11, 0x27, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(sent_now[3].sub, 305);
    EXPECT_EQ(sent_now[3].payload, (bytes{0, 0, 0, 0, 0x12, 0x27, 0, 0}));
    EXPECT_TRUE(frame.is_look_mode());
}

// The option sent on a start signal repeats the allow-look flag of the last status message. No
// status had come when the frame was attached, so that option was 0; the status bytes 64 01 then
// set status 100 and the flag, and the next start signal sends 1.
TEST_F(game_frame_test, StartSignalSendsTheAllowLookOption) {
    frame_message(SUB_GF_GAME_STATUS, {0x64, 0x01});
    EXPECT_EQ(frame.get_game_status(), 100);
    EXPECT_TRUE(frame.is_allow_look());
    EXPECT_EQ(sent()[2].sub, 1); // the attachment's start signal, before the status
    EXPECT_EQ(sent()[2].payload, bytes{0x00});
    channel(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_START);
    ASSERT_TRUE(wait_frame_packets(1));
    EXPECT_EQ(frame_sent()[0].main, 101);
    EXPECT_EQ(frame_sent()[0].sub, 1);
    EXPECT_EQ(frame_sent()[0].payload, bytes{0x01});
}

// A change of role is reported as a departure in the old role and an arrival in the new one,
// followed by the status. The chairs differ: "enter" carries the new chair 3, while "status2"
// still carries chair 1, which the user had before.
TEST_F(game_frame_test, WatcherGivenAChairBecomesAPlayer) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10003, 1, USER_STATUS_WATCHING);
    frame.events.clear();
    status(10003, 3, USER_STATUS_SEATED);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"left 10003 1 1", "enter 10003 3 0", "status2 10003 1 0"}));
    EXPECT_EQ(frame.get_user_data(3)->user_id, 10003u);
    EXPECT_EQ(frame.get_user_data(1), nullptr);
}

// A watcher is found through the chair he watches once no player sits there, so `get_user_data(2)`
// goes on returning 10002 until he leaves. Going free reports a departure and no status line after
// it.
TEST_F(game_frame_test, PlayerWhoWatchesLeavesTheChair) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10002, 2, USER_STATUS_SEATED);
    frame.events.clear();
    status(10002, 2, USER_STATUS_WATCHING);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"left 10002 2 0", "enter 10002 2 1", "status4 10002 2 1"}));
    EXPECT_EQ(frame.get_user_data(2)->user_id, 10002u); // as the watcher of chair 2
    frame.events.clear();
    status(10002, 2, USER_STATUS_FREE);
    EXPECT_EQ(frame.events, std::vector<std::string>{"left 10002 2 1"});
    EXPECT_EQ(frame.get_user_data(2), nullptr);
}

// The game hears the text twice, first as a system message of type 4096 (0x1000) and then as the
// reason for closing. By the end both the own user and the other player are off their chairs.
TEST_F(game_frame_test, ClosingSystemMessageStandsUpEmptiesTheTableAndCloses) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10002, 1, USER_STATUS_SEATED);
    const auto message = write_system_message(0x1000, class_tools::utf2gbk("房间已解散"));
    EXPECT_EQ(frame_message(SUB_GF_MESSAGE, bytes(message->data(), message->data() + message->size())), 1);
    EXPECT_EQ(frame.events.back(), "close 房间已解散");
    EXPECT_EQ(frame.events[frame.events.size() - 2], "system 4096 房间已解散");
    EXPECT_EQ(frame.get_user_data(0), nullptr);
    EXPECT_EQ(frame.get_user_data(1), nullptr);
    ASSERT_TRUE(wait_frame_packets(2));
    const auto stand = frame_sent();
    // Two room packets go out, 2.4 without a payload and after it 2.3; the check holds them to
    // this order.
    EXPECT_EQ((std::pair{stand[0].main, stand[0].sub}), (std::pair<std::uint16_t, std::uint16_t>{2, 4}));
    EXPECT_EQ((std::pair{stand[1].main, stand[1].sub}), (std::pair<std::uint16_t, std::uint16_t>{2, 3}));
    EXPECT_TRUE(stand[0].payload.empty());
}

// Each refused message here is shorter than its fixed size or than the length it states. The chat
// loses one byte, so its length of 3 meets 2 bytes of text; the system message states 5 bytes and
// brings 1.
TEST_F(game_frame_test, FrameMessagesOfTheWrongSizeAreRefused) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    const auto chat = write_user_chat(kSelf, "hi");
    bytes chat_bytes(chat->data(), chat->data() + chat->size());
    EXPECT_EQ(frame_message(SUB_GF_USER_CHAT, chat_bytes), 1);
    EXPECT_EQ(frame.events.back(), "chat 10001 hi");
    chat_bytes.pop_back(); // the text's NUL
    EXPECT_EQ(frame_message(SUB_GF_USER_CHAT, chat_bytes), 0);
    EXPECT_EQ(frame_message(SUB_GF_GAME_STATUS, {0x01}), 0);
    EXPECT_EQ(frame_message(SUB_GF_MESSAGE, {0x01, 0x00, 0x05, 0x00, 'a'}), 0);
    // One byte less than the 248 of a user record and, on the next line, than the 116 of a
    // configuration.
    EXPECT_EQ(channel(CHANNEL_MAIN_USER, CHANNEL_SUB_USER_COME, bytes(247, 0)), 0);
    EXPECT_EQ(channel(CHANNEL_MAIN_CONFIG, CHANNEL_SUB_SERVER_INFO, bytes(115, 0)), 0);
}

bytes joined(std::initializer_list<bytes> parts) {
    bytes all;
    for (const bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Adds no NUL, so a case that wants one on the wire spells it out as a separate {0}.
bytes chars(const std::string& s) { return bytes(s.begin(), s.end()); }

/// A frame message (main 101) as the room server sends it, and what the game hears of it; a refused one is
/// answered 0, and the room client then closes the room connection.
struct frame_case {
    const char* name;
    std::uint16_t sub;
    bytes payload;
    // A message that is not refused may still be unheard: with this false and `heard` empty, the
    // frame takes the message without telling the game.
    bool refused;
    std::vector<std::string> heard;
};

// The chat head: length, six zero bytes, the sender 10001, four zero bytes.
bytes chat_head(std::uint16_t length, std::uint32_t sender = kSelf) {
    // Just the low 16 bits of the sender are written, enough for the ids used here; a larger id
    // would be cut.
    return literal(16,
                   {{0, {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)}},
                    {8, {static_cast<std::uint8_t>(sender), static_cast<std::uint8_t>(sender >> 8), 0, 0}}});
}

// A status needs two bytes and ignores what follows. A chat must have exactly as many bytes behind
// its head as the length says, with or without a NUL; one from a user who is not at the table is
// dropped in silence. A system message has the type, a length of at least 1 that fits the payload,
// and the text. Its last byte is cut off unread, so "bye" with length 3 is heard as "by". Type 512
// does not close the game, unlike 0x1000.
const frame_case kFrameCases[] = {
    {"status_of_two_bytes", 100, {0x03, 0x01}, false, {}},
    {"status_with_a_byte_behind", 100, {0x03, 0x01, 0x09}, false, {}},
    {"short_status", 100, {0x03}, true, {}},
    {"empty_scene", 101, {}, false, {"scene 0 0 0"}},
    {"chat_of_length_zero", 200, chat_head(0), false, {"chat 10001 "}},
    {"chat_without_its_nul", 200, joined({chat_head(2), chars("hi")}), false, {"chat 10001 hi"}},
    {"chat_of_1000_bytes",
     200,
     joined({chat_head(1001), bytes(1000, 'a'), {0}}),
     false,
     {"chat 10001 " + std::string(1000, 'a')}},
    {"chat_from_someone_not_at_the_table", 200, joined({chat_head(3, 10009), chars("hi"), {0}}), false, {}},
    {"chat_shorter_than_its_length", 200, joined({chat_head(4), chars("hi"), {0}}), true, {}},
    {"chat_longer_than_its_length", 200, joined({chat_head(2), chars("hi"), {0}}), true, {}},
    {"chat_without_its_head", 200, bytes(15, 0), true, {}},
    {"system_message_of_a_terminator_alone", 300, {0x00, 0x02, 0x01, 0x00, 0x00}, false, {"system 512 "}},
    {"system_message_whose_last_byte_is_no_nul",
     300,
     joined({{0x00, 0x02, 0x03, 0x00}, chars("bye")}),
     false,
     {"system 512 by"}},
    {"system_message_of_length_zero", 300, {0x00, 0x02, 0x00, 0x00}, true, {}},
    {"system_message_beyond_its_payload", 300, joined({{0x00, 0x02, 0x05, 0x00}, chars("bye")}), true, {}},
    {"other_sub", 399, {0x01}, false, {}},
};

class frame_message_test : public game_frame_test, public testing::WithParamInterface<frame_case> {};

// The message goes through the room client and not straight to the frame, because the consequence
// of a refusal, the closed connection, shows up there.
TEST_P(frame_message_test, IsHeardOrRefusedWhichClosesTheRoom) {
    const frame_case& c = GetParam();
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    frame.events.clear();
    feed(room, MDM_GF_FRAME, c.sub, c.payload);
    EXPECT_EQ(frame.events, c.heard);
    EXPECT_EQ(room.is_connected(), !c.refused);
    // A status message calls nothing in the game, so its effect is read from the frame: both
    // accepted cases carry the bytes 03 01, status 3 with watching allowed.
    if (c.sub == SUB_GF_GAME_STATUS && !c.refused) {
        EXPECT_EQ(frame.get_game_status(), 3);
        EXPECT_TRUE(frame.is_allow_look());
    }
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frame, frame_message_test, testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A record of the game channel at its shortest and one byte short of it (answered 0).
struct channel_case {
    const char* name;
    std::uint16_t main;
    std::uint16_t sub;
    bytes shortest;
};

// In the configuration the two names take offsets 16 to 47 and 48 to 115, without a NUL between or
// after them. The user record has its id at offset 4, table at 20, chair at 22 and status at 26.
// The socket message is a bare command with sub 0x018F = 399, which the frame lets pass without a
// payload, so a refusal can come just from the missing fourth byte.
const channel_case kChannelCases[] = {
    {"configuration_whose_names_fill_their_slots",
     2,
     1,
     literal(116, {{0, {0x11, 0x27, 0, 0}}, {14, {0x04, 0x00}}, {16, bytes(32, 'k')}, {48, bytes(68, 'r')}})},
    {"user", 3, 1, literal(248, {{4, {0x12, 0x27, 0, 0}}, {20, {0x02, 0x00}}, {22, {0x01, 0x00}}, {26, {0x02}}})},
    {"status", 3, 2, literal(12, {{0, {0x12, 0x27, 0, 0}}, {4, {0x01, 0x00}}, {8, {0x03}}})},
    {"score", 3, 3, literal(136, {{0, {0x12, 0x27, 0, 0}}})},
    {"socket_message", 1, 2, {0x65, 0x00, 0x8F, 0x01}},
};

class channel_record_test : public game_frame_test, public testing::WithParamInterface<channel_case> {};

// These sizes are minimums: a byte too many is accepted, unlike in a chat message, where the
// length must match.
TEST_P(channel_record_test, IsTakenAtItsShortestAndRefusedOneByteShort) {
    const channel_case& c = GetParam();
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    EXPECT_EQ(channel(c.main, c.sub, c.shortest), 1);
    EXPECT_EQ(channel(c.main, c.sub, bytes(c.shortest.begin(), c.shortest.end() - 1)), 0);
    bytes longer = c.shortest;
    longer.push_back(0);
    EXPECT_EQ(channel(c.main, c.sub, longer), 1);
}

INSTANTIATE_TEST_SUITE_P(Channel, channel_record_test, testing::ValuesIn(kChannelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(game_frame_test, ConfigurationNamesWithoutANulAreReadToTheEndOfTheirSlots) {
    ASSERT_EQ(
        channel(
            CHANNEL_MAIN_CONFIG,
            CHANNEL_SUB_SERVER_INFO,
            literal(116, {{0, {0x11, 0x27, 0, 0}}, {14, {0x04, 0x00}}, {16, bytes(32, 'k')}, {48, bytes(68, 'r')}})),
        1);
    // The kind name's 32 bytes run straight into the server name, so reading up to a NUL would
    // return both. The text has to end with its slot.
    EXPECT_EQ(wire::text_of(frame.get_server_data().kind_name), std::string(32, 'k'));
    EXPECT_EQ(wire::text_of(frame.get_server_data().server_name), std::string(68, 'r'));
}

// The first four bytes, main 100 and sub 9, are taken off, so the game gets 3 of the 7 bytes. The
// scene is reported with status 0 and no watching, as no status message came before it.
TEST_F(game_frame_test, GameMessagesReachTheGameWithoutTheirCommand) {
    EXPECT_EQ(channel(CHANNEL_MAIN_SOCKET, CHANNEL_SUB_SOCKET_MESSAGE, {0x64, 0x00, 0x09, 0x00, 1, 2, 3}), 1);
    EXPECT_EQ(frame_message(SUB_GF_GAME_SCENE, bytes(128, 0)), 1);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"game 9 3", "scene 0 0 128"}));
}

// The player hears nothing himself; the game is told that he left and then of his status 1. The
// own user keeps the chair, with no event for it.
TEST_F(game_frame_test, ConfigurationTakesOtherPlayersOffTheirChairs) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10002, 1, USER_STATUS_PLAYING);
    frame.events.clear();
    configure(4, 0);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"left 10002 1 0", "status1 10002 1 0"}));
    EXPECT_EQ(frame.get_user_data(0)->user_id, kSelf);
    EXPECT_EQ(frame.get_user_data(1), nullptr);
}

// The table's playing message names no users; it moves both ready players to status 5, reported by
// chair. A score is reported as changed data and not as a status.
TEST_F(game_frame_test, TablePlayingAndScoresReachTheGame) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_READY);
    user(10002, 1, USER_STATUS_READY);
    frame.events.clear();
    channel(CHANNEL_MAIN_USER, CHANNEL_SUB_TABLE_PLAYING);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"status5 10001 0 0", "status5 10002 1 0"}));
    frame.events.clear();
    CMD_GR_UserScore score{.user_id = 10002, .score = {.block = {.gold = 777}, .carried_240 = 9}};
    channel(CHANNEL_MAIN_USER, CHANNEL_SUB_USER_SCORE, bytes_of_record(score));
    EXPECT_EQ(frame.events, std::vector<std::string>{"data 10002 1 0"});
    EXPECT_EQ(frame.get_user_data(1)->gold, 777);
    EXPECT_EQ(frame.get_user_data(1)->carried_240, 9u);
}

TEST_F(game_frame_test, OwnUserComingFromTheRoomIsAlsoReportedAsData) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    EXPECT_EQ(frame.events, (std::vector<std::string>{"enter 10001 0 0", "data 10001 0 0"}));
    // The table has four chairs. No event follows, though `user` still sees the record answered
    // with 1.
    user(10002, 7, USER_STATUS_SEATED); // beyond the chairs: refused
    EXPECT_EQ(frame.events.size(), 2u);
}

// The configured count may exceed what the frame can seat: with 200 chairs, chair 150 stays empty
// and the user is not found by id either. The view translation goes by the configured count and
// still answers for chair 150.
TEST_F(game_frame_test, ChairsBeyondTheFramesHundredAreRefused) {
    configure(200, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10002, 150, USER_STATUS_SEATED);
    EXPECT_EQ(frame.get_user_data_by_user_id(10002), nullptr);
    EXPECT_EQ(frame.get_user_data(150), nullptr);
    EXPECT_EQ(frame.switch_to_view_id(150), 150);
}

// The first departure closes the frame while the loop over the chairs is running. Nothing may
// follow it: neither the status line of 10002 that would come next nor the departure of 10003.
// Records that arrive at the closed frame are still answered.
TEST_F(game_frame_test, CallbackThatClosesTheFrameEndsTheHandling) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    user(10002, 1, USER_STATUS_SEATED);
    user(10003, 2, USER_STATUS_SEATED);
    frame.on_left = [this] { frame.close_frame(false); };
    frame.events.clear();
    configure(4, 0); // would take 10002 and 10003 off
    EXPECT_EQ(frame.events, std::vector<std::string>{"left 10002 1 0"});
    user(10002, 1, USER_STATUS_SEATED);
    status(10002, 1, USER_STATUS_FREE);
    EXPECT_EQ(frame.get_user_data(1), nullptr);
}

// Both connection events end in the same callback; the text they carry is what tells the game, and
// so the player, which one it was.
TEST_F(game_frame_test, ConnectionEventsReachTheGameAsCloses) {
    channel(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_CONNECTION_LOST, text_bytes("网络连接已断开，请尝试重新进入房间。"));
    channel(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_TIMEOUT, text_bytes("网络连接已超时，请尝试重新进入房间。"));
    EXPECT_EQ(frame.events,
              (std::vector<std::string>{"close 网络连接已断开，请尝试重新进入房间。",
                                        "close 网络连接已超时，请尝试重新进入房间。"}));
}

// The frame is detached as well as the room closed, so the room has no game left to report the
// closing to.
TEST_F(game_frame_test, LeavingTheGameStandsUpAndClosesTheRoom) {
    configure(4, 0);
    user(kSelf, 0, USER_STATUS_SEATED);
    EXPECT_EQ(frame.leave_game(), 1);
    EXPECT_EQ(room.get_game_frame_callback(), nullptr);
    EXPECT_FALSE(room.is_connected());
    EXPECT_EQ(frame.get_user_data(0), nullptr);
}

TEST_F(game_frame_test, EnteringAgainConnectsToTheSameRoomForTheNewCallback) {
    recording_room_callback again;
    // `SetUp` has already made one connection, so just a count above this one proves that the room
    // connected again.
    const int connections = server.accepted();
    EXPECT_EQ(frame.re_enter_game(&again), 1);
    // "start" is reported within the call itself, while the new connection and its logon packet
    // arrive later and have to be waited for.
    EXPECT_EQ(again.events, std::vector<std::string>{"start"});
    EXPECT_EQ(room.get_game_frame_callback(), nullptr);
    EXPECT_EQ(room.get_game_room_callback(), &again);
    ASSERT_TRUE(pump_until([&] { return server.accepted() > connections && !server.packets().empty(); }));
    EXPECT_EQ(server.packets()[0].sub, SUB_GR_LOGON_USERID);
}

// The room keeps a bare pointer to its frame. Without the detaching it would forward the next
// message to a destroyed object.
TEST_F(game_frame_test, DestroyedFrameDetachesItself) {
    auto other = std::make_unique<recording_frame>();
    room.set_game_frame_callback(other.get());
    other.reset();
    EXPECT_EQ(room.get_game_frame_callback(), nullptr);
}

} // namespace
