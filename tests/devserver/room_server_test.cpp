/*
 * Checks what a room server tells its clients: the answer to the one that asks, the news the other
 * users get, and the order in which these come. The tests log players on to the fixture's server,
 * send a request and pump a client until the reply or the news is in its own list. News is awaited
 * on the client that should hear it, also when another one caused it. Where whole transcripts are
 * compared, older news is first awaited and then forgotten, or it could turn up among the later
 * events.
 */
#include "devserver/common/md5.h"

#include "core/net/bank_records.h"
#include "core/net/frame_records.h"
#include "core/net/room_records.h"

#include "packet_client.h"
#include "room_player.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

using devserver::md5_hex_lower;
using devserver_test::kClient;
using devserver_test::PacketClient;
using devserver_test::Player;
using devserver_test::ReceivedPacket;
using RoomServerTest = devserver_test::RoomClientTest;

TEST_F(RoomServerTest, RoomLogonListsTheTablesAndTheUsersBeforeItFinishes) {
    auto a = player(10001, "123456");
    log_on(*a, "room:207:1");
    ASSERT_EQ(a->client.count(MDM_GR_LOGON, SUB_GR_LOGON_ERROR), 0u);
    const std::vector<ReceivedPacket>& packets = a->client.packets();
    // Five is the least a logon brings here: the success, the server info, the lists of tables and
    // users, and the finish.
    ASSERT_GE(packets.size(), 5u);
    EXPECT_EQ(packets[0].main, MDM_GR_LOGON);
    EXPECT_EQ(packets[0].sub, SUB_GR_LOGON_SUCCESS);
    EXPECT_EQ(read_room_logon_success(packets[0].bytes())->user_id, 10001u);
    EXPECT_EQ(packets[1].main, MDM_GR_INFO);
    const auto info = read_server_info(packets[1].bytes());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->table_count, 20);
    EXPECT_EQ(info->chair_count, 4);
    EXPECT_EQ(packets.back().sub, SUB_GR_LOGON_FINISH);

    const std::vector<room_user> own = a->users_come();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].record.user_id, 10001u);
    EXPECT_EQ(own[0].record.table_id, kNoTable);
    EXPECT_EQ(own[0].record.user_status, USER_STATUS_FREE);
    EXPECT_EQ(own[0].record.score.gold, 88000);
    EXPECT_EQ(own[0].nickname_gbk, "\xCD\xFB\xE1\xB0\xC0\xCF\xCD\xF5");

    // A second player hears of the first, and the first of it.
    auto b = player(10002, "654321");
    log_on(*b, "room:207:1");
    // A set, since the test fixes which record comes first, the player's own, but not the order of
    // the rest.
    std::set<std::uint32_t> listed;
    for (const room_user& user : b->users_come()) {
        listed.insert(user.record.user_id);
    }
    EXPECT_EQ(listed, (std::set<std::uint32_t>{10001, 10002}));
    EXPECT_EQ(b->users_come().front().record.user_id, 10002u); // its own record first
    // The first player has to pump again to hear the news; its list then holds two records, its
    // own and the newcomer's.
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() == 2; }));
    EXPECT_EQ(a->users_come().back().record.user_id, 10002u);
}

// One logon that must be refused. The name becomes part of the test's name, so it has to keep to
// letters, digits and underscores.
struct RefusalCase {
    const char* name;
    std::uint32_t user_id;
    const char* password;
    std::uint32_t code;
};

// Each row is wrong in one respect. The unknown id comes with a password that is valid for another
// account. Account 10004 logs on to room:207:9 with this same password in other tests, so its
// refusal here depends on the room's limit and not on the account.
const RefusalCase kRefusals[] = {
    {"wrong_digest", 10001, "nope", ROOM_ERROR_PASSWORD},
    {"unknown_user", 77777, "123456", ROOM_ERROR_NO_ACCOUNT},
    {"below_the_minimum_gold", 10004, "111111", ROOM_ERROR_LIMIT},
};

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would add a second copy of that base.
class RoomLogonRefusalTest : public RoomServerTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RoomLogonRefusalTest, AnswersWithTheCodeAndAText) {
    auto p = player(GetParam().user_id, GetParam().password);
    log_on(*p, "room:207:1");
    const auto error = p->client.wait_for(MDM_GR_LOGON, SUB_GR_LOGON_ERROR);
    ASSERT_TRUE(error);
    const auto refused = read_room_logon_error(error->bytes());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, GetParam().code);
    EXPECT_FALSE(refused->text.empty());
    EXPECT_EQ(p->client.count(MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS), 0u);
}

// Gives names such as Room/RoomLogonRefusalTest.AnswersWithTheCodeAndAText/wrong_digest in place
// of numbered ones.
INSTANTIATE_TEST_SUITE_P(Room, RoomLogonRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomServerTest, SitDownPlacesPlayersTogetherAndStandingUpFreesTheChair) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    log_on(*a, "room:207:1");
    log_on(*b, "room:207:1");
    const auto seat_a = sit_down(*a);
    ASSERT_TRUE(seat_a);
    EXPECT_EQ(seat_a->table_id, 0);
    EXPECT_EQ(seat_a->chair_id, 0);
    EXPECT_EQ(seat_a->user_status, USER_STATUS_SEATED);
    const auto seat_b = sit_down(*b);
    ASSERT_TRUE(seat_b);
    EXPECT_EQ(seat_b->table_id, 0); // where a player already waits
    EXPECT_EQ(seat_b->chair_id, 1);
    ASSERT_TRUE(a->client.pump_until([&] { return !a->statuses_of(10002).empty(); }));
    EXPECT_EQ(a->statuses_of(10002).back().chair_id, 1);

    ASSERT_TRUE(a->client.send(MDM_GR_USER, SUB_GR_USER_STANDUP_REQ));
    // The latest status is the one tested, because the second player was in the room when the
    // first sat down and has that status as well. The check for an empty list guards back().
    ASSERT_TRUE(b->client.pump_until([&] {
        return !b->statuses_of(10001).empty() && b->statuses_of(10001).back().user_status == USER_STATUS_FREE;
    }));
    EXPECT_EQ(b->statuses_of(10001).back().table_id, kNoTable);

    // Gone: the others hear status 0.
    b->client.close();
    ASSERT_TRUE(a->client.pump_until([&] {
        return !a->statuses_of(10002).empty() && a->statuses_of(10002).back().user_status == USER_STATUS_GONE;
    }));
}

// A client forgets every other user when it asks for a seat: the server names the users of the new table to
// the arriving player, and the arriving player to them, before the status that places it.
TEST_F(RoomServerTest, AnArrivingPlayerAndTheUsersAtItsTableHearOfEachOtherBeforeItsStatus) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    auto c = player(10004, "111111");
    log_on(*a, "room:207:9");
    log_on(*b, "room:207:9");
    log_on(*c, "room:207:9");
    // Waiting for all three records before forgetting keeps a late announcement of a logon out of
    // the transcripts compared below. The third player needs no such wait: it logged on last, so
    // its own logon listed the others.
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() == 3; }));
    ASSERT_TRUE(b->client.pump_until([&] { return b->users_come().size() == 3; }));
    for (Player* p : {a.get(), b.get(), c.get()}) {
        p->client.forget_packets();
    }

    ASSERT_TRUE(
        a->client.send_record(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(10001, "")));
    const auto opened = a->client.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
    ASSERT_TRUE(opened);
    const auto table = read_private_table(opened->bytes());
    ASSERT_TRUE(table);
    ASSERT_EQ(table->table_id, 0);
    ASSERT_TRUE(a->client.pump_until([&] { return !a->statuses_of(10001).empty(); }));
    // An event gives the user, table/chair and status: here user 10001 at table 0, chair 0, with
    // status 2, seated. A watcher shows as s4.
    EXPECT_EQ(a->user_events(), std::vector<std::string>{"status 10001 0/0 s2"}); // nobody to meet yet

    // The owner's seating is news for the whole room, and waiting for it before joining fixes it
    // as the first event in the transcript below.
    ASSERT_TRUE(b->client.pump_until([&] { return !b->statuses_of(10001).empty(); }));
    ASSERT_TRUE(b->client.send_record(MDM_GR_USER,
                                      SUB_GR_USER_JOIN_TABLE_REQ,
                                      write_join_table_request(std::string(wire::text_of(table->table_number)))));
    ASSERT_TRUE(b->client.pump_until([&] { return !b->statuses_of(10002).empty(); }));
    // The first status dates from when the owner sat. Joining then brings the owner's record,
    // though the logon had listed it already, and last the status that seats this player.
    EXPECT_EQ(b->user_events(),
              (std::vector<std::string>{"status 10001 0/0 s2", "come 10001 0/0 s2", "status 10002 0/1 s2"}));
    ASSERT_TRUE(a->client.pump_until([&] { return !a->statuses_of(10002).empty(); }));
    EXPECT_EQ(a->user_events(),
              (std::vector<std::string>{"status 10001 0/0 s2", "come 10002 0/1 s2", "status 10002 0/1 s2"}));

    // A watcher hears of the players by chair; the players hear of the watcher.
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10002).empty(); }));
    // By now the third player has heard both seatings. If the lists were cleared sooner, the
    // second seating could appear among the events of its watching.
    for (Player* p : {a.get(), b.get(), c.get()}) {
        p->client.forget_packets();
    }
    ASSERT_TRUE(c->client.send_record(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = 10002}));
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10004).empty(); }));
    // The watcher is given the chair of the player it watches, hence 0/1 for both, told apart by
    // s2 and s4.
    EXPECT_EQ(c->user_events(),
              (std::vector<std::string>{"come 10001 0/0 s2", "come 10002 0/1 s2", "status 10004 0/1 s4"}));
    for (Player* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->client.pump_until([&] { return !p->statuses_of(10004).empty(); }));
        EXPECT_EQ(p->user_events(), (std::vector<std::string>{"come 10004 0/1 s4", "status 10004 0/1 s4"}));
    }

    // Sitting down from watching keeps what everyone knows: a status only.
    for (Player* p : {a.get(), b.get(), c.get()}) {
        p->client.forget_packets();
    }
    // Chairs 0 and 1 are taken, so chair 2 is asked for. The move from s4 at 0/1 to s2 at 0/2
    // arrives with no new user record.
    ASSERT_TRUE(c->client.send_record(
        MDM_GR_USER, SUB_GR_USER_SIT_FROM_LOOK_REQ, CMD_GR_SitFromLookReq{.table_id = 0, .chair_id = 2}));
    for (Player* p : {a.get(), c.get()}) {
        ASSERT_TRUE(p->client.pump_until([&] { return !p->statuses_of(10004).empty(); }));
        EXPECT_EQ(p->user_events(), std::vector<std::string>{"status 10004 0/2 s2"});
    }
}

TEST_F(RoomServerTest, AFriendRoomOpensATableByRuleAndAnotherPlayerJoinsByItsNumber) {
    auto owner = player(10001, "123456");
    auto guest = player(10002, "654321");
    log_on(*owner, "room:207:9");
    log_on(*guest, "room:207:9");

    // An ordinary seat request is refused in a friend room.
    ASSERT_TRUE(guest->client.send_record(MDM_GR_USER, SUB_GR_USER_SIT_REQ, CMD_GR_UserSitReq{.table_id = kNoTable}));
    const auto refused = guest->client.wait_for(MDM_GR_USER, SUB_GR_SIT_FAILED);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(read_sit_failed(refused->bytes()).empty());
    EXPECT_EQ(refused->bytes().back(), 0) << "the text travels with its NUL";
    guest->client.close();
    guest = player(10002, "654321");
    log_on(*guest, "room:207:9");

    ASSERT_TRUE(owner->client.send_record(
        MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(10001, R"({"js":8,"pwd":1})")));
    const auto opened = owner->client.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
    ASSERT_TRUE(opened);
    const auto table = read_private_table(opened->bytes());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->series_count, 8u);
    EXPECT_EQ(table->owner_user_id, 10001u);
    const std::string number(wire::text_of(table->table_number));
    ASSERT_EQ(number.size(), 6u);
    EXPECT_EQ(number[0], '1');
    const auto round = owner->client.wait_for(MDM_GR_STATUS, SUB_GR_GAME_ROUND);
    ASSERT_TRUE(round);
    EXPECT_EQ(read_game_round(round->bytes())->round_status, GAME_ROUND_OPEN);
    ASSERT_TRUE(owner->client.pump_until([&] { return !owner->statuses_of(10001).empty(); }));
    EXPECT_EQ(owner->statuses_of(10001).back().table_id, table->table_id);
    EXPECT_EQ(owner->statuses_of(10001).back().chair_id, 0);

    // Joined by the number, or by an invitation whose last field is the number.
    ASSERT_TRUE(guest->client.send_record(
        MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, write_join_table_request("207.9.1.2.3." + number)));
    const auto joined = guest->client.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
    ASSERT_TRUE(joined);
    EXPECT_EQ(wire::text_of(read_private_table(joined->bytes())->table_number), number);
    ASSERT_TRUE(guest->client.pump_until([&] { return !guest->statuses_of(10002).empty(); }));
    EXPECT_EQ(guest->statuses_of(10002).back().table_id, table->table_id);
    EXPECT_EQ(guest->statuses_of(10002).back().chair_id, 1);

    // The owner asks to dissolve, the other player agrees: both are told the game ends.
    ASSERT_TRUE(owner->client.send_record(MDM_GF_FRAME, SUB_GF_DISSOLVE, CMD_GF_DissolveRequest{10001}));
    // With two players seated one agreement is enough: the owner's request reaches the guest as a
    // notice with vote 1, and the guest's answer of 1 brings the closing message to both.
    const auto vote = guest->client.wait_for(MDM_GF_FRAME, SUB_GF_DISSOLVE);
    ASSERT_TRUE(vote);
    EXPECT_EQ(read_dissolve_notice(vote->bytes())->vote, 1);
    ASSERT_TRUE(guest->client.send_record(
        MDM_GF_FRAME, SUB_GF_DISSOLVE_ANSWER, CMD_GF_DissolveAnswer{.user_id = 10002, .answer = 1}));
    for (Player* p : {owner.get(), guest.get()}) {
        const auto closing = p->client.wait_for(MDM_GF_FRAME, SUB_GF_MESSAGE);
        ASSERT_TRUE(closing);
        const auto message = read_system_message(closing->bytes());
        ASSERT_TRUE(message);
        // The type is a set of flags, so the closing one is tested with a mask and others may be
        // set beside it.
        EXPECT_NE(message->type & MESSAGE_CLOSE_GAME, 0);
    }
    // The number is gone with the table.
    auto late = player(10004, "111111");
    // The number is tried by a player who has had no seat in this room, so the failure cannot come
    // from one it still holds.
    log_on(*late, "room:207:9");
    ASSERT_TRUE(late->client.send_record(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, write_join_table_request(number)));
    EXPECT_TRUE(late->client.wait_for(MDM_GR_USER, SUB_GR_SIT_FAILED));
}

TEST_F(RoomServerTest, TableChatReachesEveryoneAtTheTableTheSenderToo) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    log_on(*a, "room:207:1");
    log_on(*b, "room:207:1");
    ASSERT_TRUE(sit_down(*a));
    ASSERT_TRUE(sit_down(*b));
    // The record names its sender, and the server holds that against the user of the connection,
    // as the end of this test shows.
    const auto chat = write_user_chat(10001, "hello");
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_CHAT, chat->bytes()));
    for (Player* p : {a.get(), b.get()}) {
        const auto heard = p->client.wait_for(MDM_GF_FRAME, SUB_GF_USER_CHAT);
        ASSERT_TRUE(heard);
        const auto read = read_user_chat(heard->bytes());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->user_id, 10001u);
        EXPECT_EQ(read->text, "hello");
    }
    // A chat in another user's name is no client's: the connection goes.
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_CHAT, write_user_chat(10002, "x")->bytes()));
    EXPECT_TRUE(a->client.wait_for_close());
}

TEST_F(RoomServerTest, TheTableOptionIsAnsweredWithTheGameStatusAndTheScene) {
    auto a = player(10001, "123456");
    log_on(*a, "room:207:1");
    ASSERT_TRUE(sit_down(*a));
    ASSERT_TRUE(a->client.send_record(MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{1}));
    const auto status = a->client.wait_for(MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_TRUE(status);
    // Status 0 stands for a table with no hand running, where the mahjong reconnect test sees 100.
    // The look permission is the 1 sent in the option.
    EXPECT_EQ(read_game_status(status->bytes())->game_status, 0);
    EXPECT_EQ(read_game_status(status->bytes())->allow_look, 1);
    const auto scene = a->client.wait_for(MDM_GF_FRAME, SUB_GF_GAME_SCENE);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->payload.size(), 128u);
}

TEST_F(RoomServerTest, APlayerSeatedInOneRoomIsToldWhereWhenItEntersAnother) {
    auto a = player(10001, "123456");
    log_on(*a, "room:207:1");
    ASSERT_TRUE(sit_down(*a));
    PacketClient other;
    // The first connection stays open, so the seat is still held while a second one logs on to
    // another room as the same user.
    ASSERT_TRUE(other.connect(port("room:103:2")));
    ASSERT_TRUE(other.send_record(
        MDM_GR_LOGON, SUB_GR_LOGON_USERID, write_room_logon(10001, md5_hex_lower("123456"), kClient)));
    const auto error = other.wait_for(MDM_GR_LOGON, SUB_GR_LOGON_ERROR);
    ASSERT_TRUE(error);
    // The code names the room that holds the seat, not the one being entered: 207 * 1000 + 100 + 1
    // = 207101.
    EXPECT_EQ(read_room_logon_error(error->bytes())->code, 207101u); // kind * 1000 + 100 + room id
}

TEST_F(RoomServerTest, TheSamePlayerLoggingOnAgainKeepsItsSeat) {
    auto first = player(10001, "123456");
    log_on(*first, "room:207:1");
    const auto seat = sit_down(*first);
    ASSERT_TRUE(seat);
    auto again = player(10001, "123456");
    log_on(*again, "room:207:1");
    const std::vector<room_user> users = again->users_come();
    ASSERT_FALSE(users.empty());
    // The first record is the player's own, and it already carries the old table and chair without
    // a new seat request.
    EXPECT_EQ(users.front().record.table_id, seat->table_id);
    EXPECT_EQ(users.front().record.chair_id, seat->chair_id);
    // The seat belongs to the user and not to the connection: the newer connection takes over and
    // the older one is closed.
    EXPECT_TRUE(first->client.wait_for_close());
}

} // namespace
