// The room client's bookkeeping and its reports, with packets fed in as its socket would deliver them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/tools/class_tools.h"
#include "room_test_support.h"

namespace {

constexpr std::uint32_t kSelf = 10001;

// No connection is needed here: `feed` hands packets to the room, and the two recorders keep what
// the room tells the entering side and the game.
class room_client_test : public testing::Test {
protected:
    room_client_test() {
        host.user.user_id = kSelf;
        room.set_game_room_callback(&callback);
    }

    /// Logged on and seated at table 2, chair `chair`, with the game attached.
    void seat_self(std::uint16_t chair = 0) {
        // The game is attached before the own user sits down, so taking the seat starts it, and
        // from then on the room has let go of `callback`. Clearing both recorders at the end lets
        // a test see just what it causes itself.
        log_on(room, kSelf);
        room.set_game_frame_callback(&game);
        feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 2, chair, USER_STATUS_SEATED));
        game.messages.clear();
        callback.events.clear();
    }

    // Declared before the room, which goes on reading it, so that it is destroyed after it.
    fake_room_host host;
    class_game_room room{host};
    // Both recorders are destroyed before the room. That works because they detach themselves when
    // they are destroyed.
    recording_room_callback callback;
    channel_recorder game;
};

// Taking a seat at a new table sends the game a full record of each seated user (3.1), then the
// start signal (4.1), then the status that caused it (3.2). The entering callback hears
// "StartGame" and is dropped, which is why the move to table 3 at the end adds nothing to its two
// events.
TEST_F(room_client_test, OwnUserSeatedAtANewTableGetsTheTableThenStartOnce) {
    log_on(room, kSelf);
    room.set_game_frame_callback(&game);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 1, USER_STATUS_READY));
    game.messages.clear();

    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 2, 0, USER_STATUS_SEATED));
    EXPECT_EQ(game.commands(), (std::vector<std::string>{"3.1", "3.1", "4.1", "3.2"}));
    // Seated users by chair: the own user (chair 0) before 10002 (chair 1).
    EXPECT_EQ(load_le32(game.messages[0].data.data() + 4), kSelf);
    EXPECT_EQ(load_le32(game.messages[1].data.data() + 4), 10002u);
    // User 10001, chair 0 at offset 4 and status 2 at offset 8.
    EXPECT_EQ(game.messages[3].data, (bytes{0x11, 0x27, 0, 0, 0x00, 0x00, 0, 0, 0x02, 0, 0, 0}));
    EXPECT_EQ(callback.events, (std::vector<std::string>{"finish 0  0", "StartGame"}));
    EXPECT_EQ(room.get_game_room_callback(), nullptr);

    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 3, 1, USER_STATUS_SEATED));
    EXPECT_EQ(callback.events.size(), 2u);
}

// Users at other tables come and go without a word to the game. When a user is gone, the room has
// to clear three places: the lookup by id, the chair and the second map `m_user_data_ex`.
TEST_F(room_client_test, DepartureReachesTheGameOnlyFromTheOwnTableAndTheRecordIsReused) {
    seat_self(0);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 1, USER_STATUS_SEATED));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10003, 5, 0, USER_STATUS_SEATED));
    // Kept to compare addresses. After the departure this record serves the next user who arrives,
    // so a pointer held across a departure would show user 10004 under the old address.
    const tagUserData* neighbour = room.select_user_data(10002);
    game.messages.clear();

    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(10003, 5, 0, USER_STATUS_GONE));
    EXPECT_TRUE(game.messages.empty());
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(10002, 2, 1, USER_STATUS_GONE));
    ASSERT_EQ(game.commands(), (std::vector<std::string>{"3.2"}));
    // The game hears status 0, so that it takes the user off the table.
    EXPECT_EQ(game.messages[0].data, (bytes{0x12, 0x27, 0, 0, 0x01, 0x00, 0, 0, 0x00, 0, 0, 0}));
    EXPECT_EQ(room.select_user_data(10002), nullptr);
    EXPECT_EQ(room.get_table(2)->get_user_data(1), nullptr);
    EXPECT_EQ(room.m_user_data_ex.count(10002), 0u);

    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10004, 8, 0, USER_STATUS_SEATED));
    EXPECT_EQ(room.select_user_data(10004), neighbour);
    EXPECT_EQ(room.get_table(8)->get_user_data(0), neighbour);
}

// Watchers are kept in a list of their own beside the chairs, so watching chair 1 does not
// displace its player. The status that ends the watching carries no table, so the room has to find
// the list through the position the user had before.
TEST_F(room_client_test, WatcherWhoLeavesIsTakenOffTheWatchers) {
    log_on(room, kSelf);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 1, USER_STATUS_PLAYING));
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 2, 1, USER_STATUS_WATCHING));
    ASSERT_EQ(room.get_table(2)->look_users().size(), 1u);
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, kNoTable, kNoChair, USER_STATUS_FREE));
    EXPECT_TRUE(room.get_table(2)->look_users().empty());
    EXPECT_EQ(room.get_table(2)->get_user_data(1), room.select_user_data(10002));
}

// A status without a table is passed on as a plain 3.2; the users and the start signal are sent
// for a new table and not for leaving one.
TEST_F(room_client_test, OwnUserLeavingTheTableGetsNoStartSignal) {
    seat_self(1);
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, kNoTable, kNoChair, USER_STATUS_FREE));
    EXPECT_EQ(game.commands(), std::vector<std::string>{"3.2"});
    EXPECT_EQ(room.get_table(2)->get_user_data(1), nullptr);
}

// The game was told nothing about 10002 while he sat at table 4. When he changes to the own table
// it needs his full record (3.1) before the status (3.2) that refers to him. The chair at table 4
// must be freed in the same step.
TEST_F(room_client_test, ArrivalAtTheOwnTableIsSentToTheGame) {
    seat_self(0);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 4, 0, USER_STATUS_SEATED));
    EXPECT_TRUE(game.messages.empty());
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(10002, 2, 3, USER_STATUS_SEATED));
    EXPECT_EQ(game.commands(), (std::vector<std::string>{"3.1", "3.2"}));
    EXPECT_EQ(room.get_table(2)->get_user_data(3), room.select_user_data(10002));
    EXPECT_EQ(room.get_table(4)->get_user_data(0), nullptr);
}

// Two of the four types reach the game, as 4.2 with the text converted from GBK to UTF-8. The
// other two leave it without any message.
TEST_F(room_client_test, SystemMessagesThatEndTheGameReachItInUtf8) {
    seat_self();
    const std::string gbk = class_tools::utf2gbk("房间已解散");
    const struct {
        std::uint16_t type;
        bool reaches_game;
    } cases[] = {{0x1000, true}, {0x4000, true}, {0x0200, false}, {0x0001, false}};
    for (const auto& c : cases) {
        game.messages.clear();
        const auto message = write_system_message(c.type, gbk);
        feed(room, MDM_GR_SYSTEM, SUB_GR_MESSAGE, bytes(message->data(), message->data() + message->size()));
        if (c.reaches_game) {
            ASSERT_EQ(game.commands(), (std::vector<std::string>{"4.2"})) << c.type;
            EXPECT_EQ(game.messages[0].data, text_bytes("房间已解散"));
        } else {
            EXPECT_TRUE(game.messages.empty()) << c.type;
        }
    }
}

// The stored record keeps the GBK bytes as received, while `get_nickname` answers in UTF-8.
// Without a Base64 nickname it converts the GBK one; with it, the decoded Base64 text wins, as for
// 10003, whose GBK name is the same as that of 10002. An unknown user gives an empty text.
TEST_F(room_client_test, UserRecordKeepsItsTextsAndTheUtf8Nickname) {
    log_on(room, kSelf);
    const std::string gbk = class_tools::utf2gbk("望岚");
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, kNoTable, kNoChair, USER_STATUS_FREE, gbk));
    // The length is in bytes and not in characters: four characters of three UTF-8 bytes make 12.
    const std::string base64 = class_tools::base64_encode("岚岚老师", static_cast<unsigned>(std::strlen("岚岚老师")));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10003, kNoTable, kNoChair, USER_STATUS_FREE, gbk, base64));

    EXPECT_EQ(std::string(room.select_user_data(10002)->nickname), gbk);
    EXPECT_EQ(room.get_nickname(10002), "望岚");
    EXPECT_EQ(room.get_nickname(10003), "岚岚老师");
    EXPECT_EQ(room.select_user_data(10003)->gold, 15003);
    EXPECT_EQ(room.get_nickname(10009), "");
}

// The logon itself succeeds and is reported first as 0. Just then does the room see that the own
// user sits nowhere, which makes the reconnect fail with 2 and hands the host a position of 0.
TEST_F(room_client_test, ReconnectAtNoTableFailsAndClearsThePosition) {
    room.set_action_type(ROOM_ACTION_RECONNECT, 0, "");
    log_on(room, kSelf);
    EXPECT_EQ(callback.events, (std::vector<std::string>{"finish 0  0", "finish 2 房间重连失败，请重新进入 0"}));
    EXPECT_EQ(host.positions, std::vector<int>{0});
}

// The steps of the logon are written out because the own user has to be at table 6 before the
// logon finishes: that is the moment at which the reconnect is decided. Being marked offline does
// not stop it.
TEST_F(room_client_test, ReconnectAtATableStartsTheGame) {
    room.set_action_type(ROOM_ACTION_RECONNECT, 0, "");
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, bytes_of_record(CMD_GR_LogonSuccess{kSelf}));
    feed(room, MDM_GR_INFO, SUB_GR_SERVER_INFO, server_info(10, 4));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(kSelf, 6, 2, USER_STATUS_OFFLINE));
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_EQ(callback.events, (std::vector<std::string>{"finish 0  0", "StartGame"}));
}

// The code 3 appears twice, appended to the server's text in brackets and as a value of its own.
// The leading 2 is the kind of failure, the same as for a refused seat.
TEST_F(room_client_test, LogonRefusalReportsTheServerTextAndCode) {
    const auto refusal = write_room_logon_error(3, class_tools::utf2gbk("您的金币少于1000，不能进入此房间"));
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_ERROR, bytes(refusal->data(), refusal->data() + refusal->size()));
    EXPECT_EQ(callback.events, std::vector<std::string>{"finish 2 您的金币少于1000，不能进入此房间(3) 3"});
}

// The entering callback goes first and the game is the fallback, so the second half has to take
// the callback away. A refused seat carries no code of its own, hence the -1.
TEST_F(room_client_test, SitRefusalGoesToTheCallbackOrElseToTheGame) {
    const auto refusal = write_sit_failed(class_tools::utf2gbk("房间人数已满"));
    const bytes payload(refusal->data(), refusal->data() + refusal->size());
    feed(room, MDM_GR_USER, SUB_GR_SIT_FAILED, payload);
    EXPECT_EQ(callback.events, std::vector<std::string>{"finish 2 房间人数已满 -1"});

    room.set_game_room_callback(nullptr);
    room.set_game_frame_callback(&game);
    // Attaching a game already sends it messages, which would otherwise stand before the refusal.
    game.messages.clear();
    feed(room, MDM_GR_USER, SUB_GR_SIT_FAILED, payload);
    ASSERT_EQ(game.commands(), std::vector<std::string>{"4.2"});
    EXPECT_EQ(game.messages[0].data, text_bytes("房间人数已满"));
}

// The private table has to come first: a round carries a key and a table but not the text
// "123456", which the room adds from the table when it reports the open round to the host. The
// same key 77 with the dissolved status takes the round out again.
TEST_F(room_client_test, PrivateTableRoundsAreKeptAndDropped) {
    const CMD_GR_PrivateTable table =
        write_private_table({.table_id = 2, .series_count = 8, .owner_user_id = kSelf}, "123456");
    feed(room, MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE, bytes_of_record(table));
    feed(room,
         MDM_GR_STATUS,
         SUB_GR_GAME_ROUND,
         bytes_of_record(CMD_GR_GameRound{.round_key = 77, .table_id = 2, .round_status = GAME_ROUND_OPEN}));
    feed(room,
         MDM_GR_STATUS,
         SUB_GR_GAME_ROUND,
         bytes_of_record(CMD_GR_GameRound{.round_key = 77, .table_id = 2, .round_status = GAME_ROUND_DISSOLVED}));
    EXPECT_EQ(host.rounds_added, (std::vector<std::pair<std::string, std::string>>{{"77", "123456"}}));
    EXPECT_EQ(host.rounds_deleted, std::vector<std::string>{"77"});
    EXPECT_EQ(room.m_private_table.series_count, 8u);
    EXPECT_EQ(room.get_game_round_status(), 0x00040002u);
}

// Only the status of the own table 2 is passed on, as 3.4 when it plays and 3.5 when it stops. For
// tables 3 and 99 the game hears nothing, though the lock of table 3 is still noted.
TEST_F(room_client_test, StatusOfTheOwnTableCountsGamesAndTellsTheGame) {
    seat_self();
    const struct {
        std::uint16_t table;
        std::uint8_t playing;
        std::vector<std::string> heard;
    } cases[] = {{2, 1, {"3.4"}}, {2, 0, {"3.5"}}, {3, 1, {}}, {99, 1, {}}};
    for (const auto& c : cases) {
        game.messages.clear();
        feed(room,
             MDM_GR_STATUS,
             SUB_GR_TABLE_STATUS,
             bytes_of_record(
                 CMD_GR_TableStatus{.table_id = c.table, .playing = c.playing, .locked = 1, .play_count = 0x00030005}));
        EXPECT_EQ(game.commands(), c.heard) << c.table;
    }
    // The count is the low half of 0x00030005; the 3 in the high half is not part of it.
    EXPECT_EQ(room.m_private_table.played_count, 5);
    EXPECT_TRUE(room.get_table(3)->is_lock());
}

// A game attached late is brought up to date in a fixed order: configuration, seated users by
// chair, watchers, start signal. The configuration has to lead, since the frame needs the chair
// count before it can seat anybody.
TEST_F(room_client_test, AttachingTheGameReplaysConfigurationAndTable) {
    host.game.kind_name = class_tools::utf2gbk("血战麻将");
    struct_room_data data;
    data.room_id = 3;
    data.name = class_tools::utf2gbk("新手场");
    room.init_game_room(host.game, data); // no address: nothing connects
    log_on(room, kSelf);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 0, USER_STATUS_SEATED));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10003, 2, 1, USER_STATUS_WATCHING));
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 2, 1, USER_STATUS_SEATED));

    room.set_game_frame_callback(&game);
    ASSERT_EQ(game.commands(), (std::vector<std::string>{"2.1", "3.1", "3.1", "3.1", "4.1"}));
    const bytes& info = game.messages[0].data;
    ASSERT_EQ(info.size(), 116u);
    // User 10001, table 2 at offset 4, chair 1 at 6, room 3 at 10 and four chairs at 14. The two
    // names follow at 16 and 48, still in GBK.
    EXPECT_EQ(bytes(info.begin(), info.begin() + 16),
              (bytes{0x11, 0x27, 0, 0, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0xCF, 0x00, 0x04, 0x00}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.data() + 16)), host.game.kind_name);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.data() + 48)), data.name);
    EXPECT_EQ(load_le32(game.messages[1].data.data() + 4), 10002u);
    EXPECT_EQ(load_le32(game.messages[2].data.data() + 4), kSelf);
    EXPECT_EQ(load_le32(game.messages[3].data.data() + 4), 10003u);
}

// The command travels in front of the payload, main and sub with two bytes each, so that the game
// can tell its own messages (0x64) from frame messages (0x65).
TEST_F(room_client_test, GameAndFrameMessagesTravelTheChannelWithTheirCommand) {
    seat_self();
    feed(room, MDM_GF_GAME, 7, {0x01, 0x02, 0x03});
    feed(room, MDM_GF_FRAME, 100, {0x00, 0x01});
    feed(room, 11, 1, {0x09}); // the room's server information: not for the game
    ASSERT_EQ(game.commands(), (std::vector<std::string>{"1.2", "1.2"}));
    EXPECT_EQ(game.messages[0].data, (bytes{0x64, 0x00, 0x07, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(game.messages[1].data, (bytes{0x65, 0x00, 0x64, 0x00, 0x00, 0x01}));
}

// Asking for a seat empties the room's picture of the others, both on chairs and among the
// watchers. Pointers to their records taken before the request must not be used after it.
TEST_F(room_client_test, SeatRequestsForgetEveryOtherUser) {
    log_on(room, kSelf);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 0, USER_STATUS_SEATED));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10003, 4, 0, USER_STATUS_WATCHING));
    room.look_user(10002);
    EXPECT_NE(room.select_user_data(kSelf), nullptr);
    EXPECT_EQ(room.select_user_data(10002), nullptr);
    EXPECT_EQ(room.select_user_data(10003), nullptr);
    EXPECT_EQ(room.get_table(2)->get_user_data(0), nullptr);
    EXPECT_TRUE(room.get_table(4)->look_users().empty());
}

// With 3000 gold, rooms 1 and 2 are open to the user; room 3 asks for 5000 and room 4 allows 1000
// at most. The later of the two, room 2, is taken. A limit counts just when its flag is set: the
// maximum of 0 in rooms 1 and 2 shuts nobody out. If no room fits, the answer is 0.
TEST_F(room_client_test, EnteringWithoutARoomTakesTheLastRoomWhoseLimitsTheUserMeets) {
    host.user.gold = 3000;
    const auto room_with = [](int id, int flags, int min_gold, int max_gold) {
        struct_room_data r;
        r.room_id = id;
        r.limit_flags = flags;
        r.min_gold = min_gold;
        r.max_gold = max_gold;
        return r;
    };
    host.rooms = {room_with(1, 0, 0, 0),
                  room_with(2, kRoomLimitMinGold, 2000, 0),
                  room_with(3, kRoomLimitMinGold, 5000, 0),
                  room_with(4, kRoomLimitMaxGold, 0, 1000)};
    EXPECT_EQ(room.init_game_room(), 1);
    EXPECT_EQ(room.get_room_data().room_id, 2);
    host.rooms = {room_with(3, kRoomLimitMinGold, 5000, 0)};
    EXPECT_EQ(room.init_game_room(), 0);
}

TEST_F(room_client_test, DestroyedCallbacksAreForgotten) {
    auto entering = std::make_unique<recording_room_callback>();
    auto attached = std::make_unique<channel_recorder>();
    room.set_game_room_callback(entering.get());
    room.set_game_frame_callback(attached.get());
    entering.reset();
    attached.reset();
    EXPECT_EQ(room.get_game_room_callback(), nullptr);
    EXPECT_EQ(room.get_game_frame_callback(), nullptr);
    log_on(room, kSelf); // would call both
}

// The callback runs in the middle of the logon and clears the users and tables. The code that
// continues after it must not go on with the own user or a table it looked up earlier.
TEST_F(room_client_test, ACallbackMayCloseTheRoomWhileTheLogonEnds) {
    callback.on_finish = [this] { room.close_room(); };
    log_on(room, kSelf);
    EXPECT_EQ(room.select_user_data(kSelf), nullptr);
    EXPECT_EQ(room.get_table_count(), 0);
}

// The own user's record is the first one sent, and the game closes the room on hearing it. The
// record of 10002, the start signal, the status and "StartGame" must then all stay away.
TEST_F(room_client_test, GameThatClosesTheRoomWhileHearingTheTableStopsTheReplay) {
    log_on(room, kSelf);
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(10002, 2, 1, USER_STATUS_SEATED));
    room.set_game_frame_callback(&game);
    game.on_message = [this](const channel_message& m) {
        if (m.main == CHANNEL_MAIN_USER && m.sub == CHANNEL_SUB_USER_COME) room.close_room();
    };
    game.messages.clear();
    feed(room, MDM_GR_USER, SUB_GR_USER_STATUS, user_status(kSelf, 2, 0, USER_STATUS_SEATED));
    EXPECT_EQ(game.commands(), std::vector<std::string>{"3.1"});
    EXPECT_TRUE(callback.events.empty() || callback.events.back() != "StartGame");
}

TEST_F(room_client_test, KeepAliveTimeOutReachesTheGame) {
    seat_self();
    // Called through the interface that the socket uses. The timeout reaches the game as 4.4,
    // apart from the 4.3 of a lost connection.
    class_game_socket_callback& socket_side = room;
    socket_side.on_socket_timeout(0);
    ASSERT_EQ(game.commands(), std::vector<std::string>{"4.4"});
    EXPECT_EQ(game.messages[0].data, text_bytes("网络连接已超时，请尝试重新进入房间。"));
}

// ---- Over a connection -------------------------------------------------------------------------------------

class room_connection_test : public testing::Test, protected room_fixture {};

// The room closes from its own side and shows it in `is_connected`; the server notices a little
// later, so that part is waited for. Events of the connecting are cleared first, so that an empty
// list proves the silence.
TEST_F(room_connection_test, RecordOfTheWrongSizeClosesTheConnectionWithoutReport) {
    ASSERT_TRUE(connect());
    callback.events.clear();
    bytes locks(27, 0);
    locks[0] = 3;
    feed(room, MDM_GR_STATUS, SUB_GR_TABLE_INFO, locks);
    EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
    EXPECT_FALSE(room.is_connected());
    EXPECT_TRUE(callback.events.empty());
}

// An exception thrown by a callback stops at the room and does not come out of `feed`. The user
// gets one message box, and the connection is closed.
TEST_F(room_connection_test, FailureWhileHandlingShowsTheDataMessageAndCloses) {
    ASSERT_TRUE(connect());
    callback.on_finish = [] { throw std::runtime_error("panel broke"); };
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
    EXPECT_EQ(host.message_boxes, std::vector<std::string>{"数据处理异常，请及时截图联系客服！(1-102-0)"});
    EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
}

// Without a game the message is dropped and the connection stays. With one, its answer decides: 0
// means that the message was refused and closes the room.
TEST_F(room_connection_test, GameRefusingAServerMessageClosesTheRoom) {
    ASSERT_TRUE(connect());
    feed(room, MDM_GF_GAME, 1, {0x01}); // no game yet: nobody refuses
    EXPECT_TRUE(room.is_connected());
    channel_recorder refusing;
    refusing.answer = 0;
    room.set_game_frame_callback(&refusing);
    feed(room, MDM_GF_GAME, 1, {0x01});
    EXPECT_TRUE(pump_until([&] { return server.client_closed(); }));
}

// The same loss is reported to one side: without a game to the entering callback as kind 4, with a
// game to that alone as 4.3. The check of the first text stops at the bracket and leaves open the
// number that follows.
TEST_F(room_connection_test, LostConnectionGoesToTheGameOrElseToTheCallback) {
    ASSERT_TRUE(connect());
    callback.events.clear();
    server.drop_client();
    ASSERT_TRUE(pump_until([&] { return !callback.events.empty(); }));
    EXPECT_TRUE(callback.events[0].starts_with("finish 4 与服务器断开连接...(")) << callback.events[0];

    channel_recorder attached;
    ASSERT_TRUE(connect());
    room.set_game_frame_callback(&attached);
    attached.messages.clear();
    callback.events.clear();
    server.drop_client();
    ASSERT_TRUE(pump_until([&] { return !attached.messages.empty(); }));
    EXPECT_EQ(attached.commands(), std::vector<std::string>{"4.3"});
    EXPECT_EQ(attached.messages[0].data, text_bytes("网络连接已断开，请尝试重新进入房间。"));
    EXPECT_TRUE(callback.events.empty());
}

// "start" comes at once, but the refusal comes from the network, so the second event has to be
// waited for.
TEST_F(room_connection_test, RefusedConnectionIsReported) {
    refusing_port refusing;
    struct_room_data data;
    data.address = "127.0.0.1";
    data.port = refusing.port();
    room.init_game_room(host.game, data);
    ASSERT_TRUE(pump_until([&] { return callback.events.size() >= 2; }));
    EXPECT_EQ(callback.events, (std::vector<std::string>{"start", "finish 1 连接游戏服务失败...(1) 1"}));
}

// Without an address there is nothing to try, so both events are there when the call returns, with
// the same text and code as for a refused connection. A caller must be ready for the failure
// before `init_game_room` has returned.
TEST_F(room_connection_test, RoomWithoutAnAddressIsReportedAtOnce) {
    room.init_game_room(host.game, struct_room_data{});
    EXPECT_EQ(callback.events, (std::vector<std::string>{"start", "finish 1 连接游戏服务失败...(1) 1"}));
}

} // namespace
