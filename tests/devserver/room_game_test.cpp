// The room server's side of the game at its tables, against a small fake game: seats and bots, the attach rule,
// hands started and ended, leaving and coming back mid-hand, watchers, friend-room series and the dismiss vote.
#include "devserver/control_channel.h"
#include "devserver/data/game_rounds.h"

#include "core/net/frame_records.h"
#include "core/net/room_records.h"

#include "fake_game_table.h"
#include "log_lines.h"
#include "room_player.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

using devserver_test::Bytes;
using devserver_test::FakeGameTable;
using devserver_test::find_packet;
using devserver_test::Player;
using devserver_test::ReceivedPacket;
using devserver_test::slice;

// The tests take a seat in the gold room with sit_down, while a table in the friend room is first
// opened by a player and joined by its number.
constexpr const char* kGoldRoom = "room:207:1";
constexpr const char* kFriendRoom = "room:207:9";

// Starts from the shared room fixture and swaps in the fake game, so the tests can steer a hand
// with a few messages: 88 ends it in chair 0's favour, 51 is a move that the table is shown, and
// 52 is refused when it is not the sender's turn.
class RoomGameTest : public devserver_test::RoomClientTest {
protected:
    devserver::GameTableFactory make_table() const override {
        return [](const devserver::games::TableRules& rules) { return std::make_unique<FakeGameTable>(rules); };
    }
};

// (4, 101) of table 0: {u16 table, playing, locked, u32 hands played}.
Bytes table_status(std::uint8_t playing, std::uint8_t locked, std::uint8_t hands) {
    // Little-endian, with the hand count in the low byte alone. table_status(1, 0, 1) gives {0, 0,
    // 1, 0, 1, 0, 0, 0}: table 0, playing, not locked, first hand.
    return {0, 0, playing, locked, hands, 0, 0, 0};
}

/// Whether `listener` hears that `user_id` is offline (status 6), before its wait runs out.
bool hears_offline(Player& listener, std::uint32_t user_id) {
    // Looks at the latest status, so an offline that was followed by a return does not count. The
    // empty check has to come first because back() needs an element.
    return listener.client.pump_until([&] {
        const auto statuses = listener.statuses_of(user_id);
        return !statuses.empty() && statuses.back().user_status == USER_STATUS_OFFLINE;
    });
}

// Follows one hand from an empty table to the stored gold. The packet helpers return positions in
// the client's packet list, so comparing two of them compares the order of arrival, and -1 means
// that nothing matched.
TEST_F(RoomGameTest, AGoldRoomPlayerGetsThreeBotsAndPlaysAHandToItsResult) {
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    EXPECT_EQ(a->users_come().size(), 1u) << "the table waits for people until one is ready";

    // Ready: bots take the other chairs, each a user with a record and a name, ready at once.
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() >= 4; }));
    int bots = 0;
    for (const room_user& user : a->users_come()) {
        if (user.record.user_id != 10001u) {
            ++bots;
            // Bot ids start far above those of the people in these tests, 10001 and 10002, which
            // is how the tests tell them apart.
            EXPECT_GE(user.record.user_id, 1'800'000'000u);
            EXPECT_FALSE(user.nickname_gbk.empty());
            EXPECT_GT(user.record.score.gold, 0);
        }
    }
    EXPECT_EQ(bots, 3);
    // Waits for three statuses ending in s3, one for each bot, since a bot's arrival and its being
    // ready are separate events.
    ASSERT_TRUE(a->client.pump_until([&] {
        const std::vector<std::string> events = a->user_events();
        return std::count_if(events.begin(), events.end(), [](const std::string& line) {
                   return line.find(" s3") != std::string::npos;
               }) >= 3;
    }));

    // The game heard of its chair before the table was up: that message never reached it.
    EXPECT_EQ(find_packet(*a, MDM_GF_GAME, 201, {0}), -1);
    EXPECT_GE(wait_packet(*a, MDM_GF_GAME, 201, {3}), 0);

    const long started = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(1, 0, 1));
    const long first_game = wait_packet(*a, MDM_GF_GAME, 1);
    EXPECT_LT(started, first_game) << "the hand's start is told before its first message";
    // Chair 3's count is waited for first, so that the checks for absent messages below look at a
    // hand that has been dealt and do not pass merely because nothing has arrived yet.
    wait_packet(*a, MDM_GF_GAME, 60, {2, 3});
    EXPECT_GE(find_packet(*a, MDM_GF_GAME, 43, {0, 1}), 0);
    // Message 43 shows a hand and begins with its chair. The player in chair 0 may see its own but
    // not those of chairs 1 to 3.
    for (std::uint8_t other = 1; other < 4; ++other) {
        EXPECT_EQ(find_packet(*a, MDM_GF_GAME, 43, {other}), -1) << "another chair's hand";
    }
    EXPECT_EQ(find_packet(*a, MDM_GF_GAME, 60, {2, 0}), -1) << "its own count is for the others";

    send_game(*a, 88);
    const long result = wait_packet(*a, MDM_GF_GAME, 2, {0});
    const long ended = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(0, 0, 1));
    // 88000 + 3 * 10 gold: user id 10001, then the gold at offset 8.
    const long score = wait_packet(*a, MDM_GR_USER, SUB_GR_USER_SCORE, {0x11, 0x27, 0, 0});
    // The order matters to the client: the game's result, then the table no longer playing, then
    // the new score.
    EXPECT_LT(result, ended);
    EXPECT_LT(ended, score);
    // Eight bytes from offset 8, little-endian: 88030 is 0x157DE, hence DE 57 01 and zeros.
    EXPECT_EQ(slice(a->client.packets()[static_cast<std::size_t>(score)], 8, 8),
              (Bytes{0xDE, 0x57, 0x01, 0, 0, 0, 0, 0}));

    // The result is stored: the same player logging on again carries it.
    auto again = player(10001, "123456");
    log_on(*again, kGoldRoom);
    ASSERT_FALSE(again->users_come().empty());
    EXPECT_EQ(again->users_come().front().record.score.gold, 88030);
}

// Notes what each chair holds before the hand, ends the hand with a known result, and compares the
// amounts in message 202 with the sums worked out here.
TEST_F(RoomGameTest, AfterEachHandTheTableIsToldTheGoldEveryChairHoldsNowBotsIncluded) {
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() >= 4; }));
    wait_packet(*a, MDM_GF_GAME, 1);
    // Chair 0 is the player with its 88000. The zeros are filled from the bots' records, and one
    // left at zero fails the check below, so a chair without a bot is noticed before the hand is
    // ended.
    std::array<std::int64_t, 4> gold = {88000, 0, 0, 0};
    for (const room_user& user : a->users_come()) {
        if (user.record.user_id != 10001u && user.record.chair_id < 4) {
            gold[user.record.chair_id] = user.record.score.gold;
        }
    }
    for (std::int64_t held : gold) ASSERT_GT(held, 0);

    send_game(*a, 88); // chair 0 wins 10 from each of the others (base point 1)
    const long result = wait_packet(*a, MDM_GF_GAME, 2, {0});
    ASSERT_GE(result, 0);
    for (std::uint8_t chair = 0; chair < 4; ++chair) {
        SCOPED_TRACE(chair);
        // The search starts at the result, so an amount told earlier in the hand cannot be taken
        // for the new one.
        const long told = wait_packet(*a, MDM_GF_GAME, 202, {chair}, result);
        ASSERT_GE(told, 0);
        const ReceivedPacket& packet = a->client.packets()[static_cast<std::size_t>(told)];
        ASSERT_EQ(packet.payload.size(), 9u);
        std::int64_t now_held = 0;
        // The payload is one byte of chair followed by eight of gold. The amount therefore starts
        // at an odd offset and is copied out instead of being read in place.
        std::memcpy(&now_held, packet.payload.data() + 1, 8);
        // Chair 0 gains 3 * 10, so 88000 becomes 88030, and each of the others loses 10.
        EXPECT_EQ(now_held, gold[chair] + (chair == 0 ? 30 : -10));
    }
}

// Two people sit down before either is ready, so they share table 0 in chairs 0 and 1. The first
// ready brings the bots, but the hand must not start until the second person is ready too.
TEST_F(RoomGameTest, PeopleWhoSitTogetherPlayTogetherAndBotsTakeTheRestOnceOneIsReady) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    log_on(*a, kGoldRoom);
    log_on(*b, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    const auto seat_b = sit_down(*b);
    ASSERT_TRUE(seat_b);
    EXPECT_EQ(seat_b->table_id, 0);
    EXPECT_EQ(seat_b->chair_id, 1);
    attach(*b);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    // Counts the ready statuses of the bots alone: the prefix "status 1000" leaves out 10001 and
    // 10002. Exactly two are expected because people hold the other two chairs.
    ASSERT_TRUE(b->client.pump_until([&] {
        const std::vector<std::string> events = b->user_events();
        return std::count_if(events.begin(), events.end(), [](const std::string& line) {
                   return line.starts_with("status ") && !line.starts_with("status 1000") && line.ends_with(" s3");
               }) == 2;
    }));
    EXPECT_FALSE(report(kGoldRoom, 0).playing) << "the hand waits for the other person";
    ASSERT_TRUE(b->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    for (Player* p : {a.get(), b.get()}) {
        wait_packet(*p, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(1, 0, 1));
    }
    // The second person is dealt the hand of its own chair, 1.
    EXPECT_GE(wait_packet(*b, MDM_GF_GAME, 43, {1, 1}), 0);
}

// A second user who is in the room but at no table serves as the observer, since the leaving
// player's own connection closes midway. It logs on first so that it hears the whole course.
TEST_F(RoomGameTest, APlayerWhoLeavesMidHandHasItsChairPlayedToTheEndThenFreed) {
    auto watcher = player(10002, "654321");
    log_on(*watcher, kGoldRoom);
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() >= 4; }));
    wait_packet(*a, MDM_GF_GAME, 1);

    // Standing up mid-hand keeps the chair, offline; the connection then closes as the client does.
    ASSERT_TRUE(a->client.send(MDM_GR_USER, SUB_GR_USER_LEFT_GAME_REQ));
    ASSERT_TRUE(hears_offline(*watcher, 10001));
    // The offline status still names chair 0, so the seat is held and not yet given up.
    EXPECT_EQ(watcher->statuses_of(10001).back().chair_id, 0);
    a->client.close();

    // The hand is played out for it, then its chair and the bots' are freed.
    wait_packet(*watcher, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(0, 0, 1));
    ASSERT_TRUE(watcher->client.pump_until([&] {
        const auto statuses = watcher->statuses_of(10001);
        return !statuses.empty() && statuses.back().user_status == USER_STATUS_GONE;
    }));
    // The bots may leave after the player does, so the table is asked again until the four chairs
    // read 0. Checking once would depend on timing.
    ASSERT_TRUE(watcher->client.pump_until([&] {
        const devserver::TableReport table = report(kGoldRoom, 0);
        return std::all_of(table.chairs.begin(), table.chairs.end(), [](std::int32_t id) { return id == 0; });
    }));
    const devserver::TableReport table = report(kGoldRoom, 0);
    EXPECT_EQ(table.hands_played, 0u) << "its game is gone with its players";
    EXPECT_FALSE(table.playing);
}

// Here the server cuts the connection, on a command, instead of the client leaving. The chair must
// stay taken and the hand must go on, so that a new connection of the same user can pick it up.
TEST_F(RoomGameTest, AConnectionTheControlChannelDropsMidHandKeepsItsChairUntilThePlayerLogsOnAgain) {
    devserver::ControlChannel control(*server_);
    // The four ways to be refused: no user id, an id that is not a number, a room that does not
    // exist, and a user who is not connected. The last one holds because this runs before 10001
    // logs on.
    const std::pair<const char*, const char*> refused[] = {
        {"drop room:207:1", R"({"error":"usage: drop <room> <user id>"})"},
        {"drop room:207:1 ten", R"({"error":"usage: drop <room> <user id>"})"},
        {"drop room:1:1 10001", R"({"error":"no room named \"room:1:1\""})"},
        {"drop room:207:1 10001", R"({"error":"user 10001 has no connection to this room"})"},
    };
    for (const auto& [line, json] : refused) {
        EXPECT_EQ(control.handle(line).json, json) << line;
    }
    auto watcher = player(10002, "654321");
    log_on(*watcher, kGoldRoom);
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    wait_packet(*a, MDM_GF_GAME, 1);

    ASSERT_EQ(control.handle("drop room:207:1 10001").json, "{}");
    EXPECT_TRUE(a->client.pump_until([&] { return a->client.closed(); })) << "the server closed it";
    ASSERT_TRUE(hears_offline(*watcher, 10001));
    EXPECT_EQ(watcher->statuses_of(10001).back().chair_id, 0);
    // Dropping the user again is refused: its connection is gone although its chair is still
    // taken.
    EXPECT_EQ(control.handle("drop room:207:1 10001").json, R"({"error":"user 10001 has no connection to this room"})");
    const devserver::TableReport kept = report(kGoldRoom, 0);
    EXPECT_TRUE(kept.playing);
    EXPECT_EQ(kept.chairs[0], 10001);

    // The player's next logon finds it on its chair, and its option replays the hand, which it plays on.
    auto back = player(10001, "123456");
    log_on(*back, kGoldRoom);
    ASSERT_FALSE(back->users_come().empty());
    EXPECT_EQ(back->users_come().front().record.user_status, USER_STATUS_PLAYING);
    attach(*back);
    const long status = find_packet(*back, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_GE(status, 0);
    EXPECT_EQ(back->client.packets()[static_cast<std::size_t>(status)].payload, (Bytes{100, 1}));
    // Searching from the status onwards shows that the hand came as part of the replay.
    wait_packet(*back, MDM_GF_GAME, 43, {0, 1}, status);
    send_game(*back, 88);
    wait_packet(*back, MDM_GF_GAME, 2, {0});
    // The player is connected again when the hand ends, so it keeps the chair that a player who
    // stayed away would lose.
    EXPECT_EQ(report(kGoldRoom, 0).chairs[0], 10001);
}

// The player stays connected and merely stands up, so it hears of its own offline status. Asking
// for any seat then has to return the chair it left, with the status of someone playing, and not a
// new one.
TEST_F(RoomGameTest, APlayerWhoStoodUpMidHandAndAsksForASeatPlaysItsChairAgain) {
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    wait_packet(*a, MDM_GF_GAME, 1);
    ASSERT_TRUE(a->client.send(MDM_GR_USER, SUB_GR_USER_STANDUP_REQ));
    ASSERT_TRUE(hears_offline(*a, 10001));
    const auto own = sit_down(*a);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->table_id, 0);
    EXPECT_EQ(own->chair_id, 0);
    EXPECT_EQ(own->user_status, USER_STATUS_PLAYING);
    attach(*a);
    send_game(*a, 88);
    wait_packet(*a, MDM_GF_GAME, 2, {0});
    EXPECT_EQ(report(kGoldRoom, 0).chairs[0], 10001) << "its chair is its own after the hand";
}

// Two people and two bots play at a friend table, so that one person can go on playing while the
// other is away. The returning client must get nothing of the game until it sends its option, and
// then the hand from its start.
TEST_F(RoomGameTest, AReconnectMidHandGetsNoGameMessageBeforeItsOptionAndThenTheHandReplayed) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    log_on(*a, kFriendRoom);
    log_on(*b, kFriendRoom);
    // The number that opening the table returns is what the second player needs to join it.
    const std::string number = open_table(*a, "");
    join_table(*b, number);
    fill_with_bots(kFriendRoom, 0);
    attach(*a);
    attach(*b);
    for (Player* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    }
    for (Player* p : {a.get(), b.get()}) {
        wait_packet(*p, MDM_GF_GAME, 1);
    }

    a->client.close();
    ASSERT_TRUE(hears_offline(*b, 10001));
    auto back = player(10001, "123456");
    log_on(*back, kFriendRoom);
    ASSERT_FALSE(back->users_come().empty());
    EXPECT_EQ(back->users_come().front().record.table_id, 0);
    EXPECT_EQ(back->users_come().front().record.user_status, USER_STATUS_PLAYING);
    EXPECT_GE(find_packet(*back, MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE), 0);
    // Asking for a seat mid-hand shows the player its own; another seat is refused until the hand ends.
    const auto own = sit_down(*back);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->table_id, 0);
    EXPECT_EQ(own->chair_id, 0);
    EXPECT_EQ(own->user_status, USER_STATUS_PLAYING);
    // The other player asks to watch while its own hand is running, which would take it away from
    // its chair, so the request fails.
    ASSERT_TRUE(b->client.send_record(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = 10001}));
    EXPECT_TRUE(b->client.wait_for(MDM_GR_USER, SUB_GR_SIT_FAILED));

    // A move at the table before the returning client's option does not reach it.
    send_game(*b, 51, {0x33});
    // Waiting for the move to come back to its sender makes sure that the server has dealt with it
    // before the returning client attaches. Otherwise the check below could pass because the move
    // was late.
    wait_packet(*b, MDM_GF_GAME, 51, {1, 0x33});
    attach(*back);
    const long status = find_packet(*back, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_GE(status, 0);
    EXPECT_EQ(back->client.packets()[static_cast<std::size_t>(status)].payload, (Bytes{100, 1}));
    // Goes through what came before the status and finds no game message of any kind, not just the
    // absence of the move above.
    for (long i = 0; i < status; ++i) {
        EXPECT_NE(back->client.packets()[static_cast<std::size_t>(i)].main, MDM_GF_GAME);
    }
    const long replayed = wait_packet(*back, MDM_GF_GAME, 1, {}, status);
    // The replay keeps the order of a fresh hand: the start first, then the player's own hand. The
    // count for its own chair is left out as before.
    EXPECT_GT(wait_packet(*back, MDM_GF_GAME, 43, {0, 1}, status), replayed);
    EXPECT_EQ(find_packet(*back, MDM_GF_GAME, 60, {2, 0}), -1);

    // It plays its chair again.
    send_game(*back, 88);
    for (Player* p : {back.get(), b.get()}) {
        wait_packet(*p, MDM_GF_GAME, 2, {0});
    }
}

// Takes the watcher through refused, allowed and refused again within one hand. The moves at the
// table reach it throughout, while the watched hand itself, message 43, reaches it only while
// allowed.
TEST_F(RoomGameTest, AWatcherSeesTheWatchedHandOnlyWhileThePlayerAllowsIt) {
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a, 0); // watchers not allowed until it answers
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    wait_packet(*a, MDM_GF_GAME, 1);

    auto c = player(10002, "654321");
    log_on(*c, kGoldRoom);
    ASSERT_TRUE(c->client.send_record(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = 10001}));
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10002).empty(); }));
    attach(*c);
    // Refused: the hand as the others see it, a count for the watched chair.
    wait_packet(*c, MDM_GF_GAME, 60, {2, 0});
    EXPECT_GE(find_packet(*c, MDM_GF_GAME, 1), 0);
    EXPECT_EQ(find_packet(*c, MDM_GF_GAME, 43), -1);

    // Allowed: told so, and shown the hand.
    ASSERT_TRUE(a->client.send_record(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, CMD_GF_AllowLook{.user_id = 10002, .allow = 1}));
    const long allowed = wait_packet(*c, MDM_GF_FRAME, SUB_GF_ALLOW_LOOK);
    // The notice names the watched player, not the watcher: 0x2711 is 10001, followed by the flag
    // 1.
    EXPECT_EQ(c->client.packets()[static_cast<std::size_t>(allowed)].payload, (Bytes{0x11, 0x27, 0, 0, 1, 0, 0, 0}));
    wait_packet(*c, MDM_GF_GAME, 43, {0, 1}, allowed);
    // While allowed, a move by chair 0 also brings the watcher the hand after it, which here
    // carries the byte that was sent.
    send_game(*a, 51, {0x21});
    wait_packet(*c, MDM_GF_GAME, 43, {0, 0x21});

    // Refused again: the table's moves still, the hand no more.
    ASSERT_TRUE(a->client.send_record(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, CMD_GF_AllowLook{.user_id = 10002, .allow = 0}));
    wait_packet(*c, MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, {0x11, 0x27, 0, 0, 0});
    send_game(*a, 51, {0x22});
    // The second move is a marker. Once the watcher has it, whatever the first move caused has had
    // its chance to arrive, and the absence of a hand with 0x22 means something.
    send_game(*a, 51, {0x23});
    wait_packet(*c, MDM_GF_GAME, 51, {0, 0x23});
    EXPECT_GE(find_packet(*c, MDM_GF_GAME, 51, {0, 0x22}), 0);
    EXPECT_EQ(find_packet(*c, MDM_GF_GAME, 43, {0, 0x22}), -1);
    // The player does get that hand, so it was sent and was kept from the watcher alone.
    EXPECT_GE(wait_packet(*a, MDM_GF_GAME, 43, {0, 0x22}), 0);

    // A watcher's game message is none of the game's.
    send_game(*c, 88);
    send_game(*a, 51, {0x24});
    wait_packet(*c, MDM_GF_GAME, 51, {0, 0x24});
    EXPECT_TRUE(report(kGoldRoom, 0).playing);
}

// A bot cannot answer a request to be watched, so its hand is shown without one, and a watcher who
// asks is told yes.
TEST_F(RoomGameTest, AWatcherOfABotSeesItsHandAndIsToldSoWhenItAsks) {
    fill_with_bots(kGoldRoom, 0);
    // Chair 1 is used, so a message that names the watched chair cannot be mistaken for one about
    // chair 0.
    const std::int32_t bot = report(kGoldRoom, 0).chairs[1];
    auto c = player(10002, "654321");
    log_on(*c, kGoldRoom);
    ASSERT_TRUE(c->client.send_record(
        MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = static_cast<std::uint32_t>(bot)}));
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10002).empty(); }));
    attach(*c);
    wait_packet(*c, MDM_GF_GAME, 43, {1});
    ASSERT_TRUE(c->client.send_record(
        MDM_GF_FRAME, SUB_GF_ASK_LOOK, CMD_GF_AskLook{.chair_id = 1, .user_id = static_cast<std::uint32_t>(bot)}));
    const long told = wait_packet(*c, MDM_GF_FRAME, SUB_GF_ALLOW_LOOK);
    // Eight bytes: the bot's id in the first four, the flag 1 in the fifth, and zeros.
    Bytes expected(8, 0);
    std::memcpy(expected.data(), &bot, 4);
    expected[4] = 1;
    EXPECT_EQ(c->client.packets()[static_cast<std::size_t>(told)].payload, expected);
}

// Plays four hands that chair 0 wins, so that the totals can be worked out in advance: 4 * 30 =
// 120 for the player and 4 * -10 = -40 for each bot. The same totals are then looked for in the
// game's message, the score record and the stored history.
TEST_F(RoomGameTest, AFriendRoomSeriesOfFourGamesEndsWithItsTotals) {
    auto a = player(10001, "123456");
    log_on(*a, kFriendRoom);
    open_table(*a, R"({"js":4,"pwd":1})");
    EXPECT_LT(find_packet(*a, MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE), find_packet(*a, MDM_GR_USER, SUB_GR_USER_STATUS))
        << "the table's record comes before the seat";
    fill_with_bots(kFriendRoom, 0);
    attach(*a);
    for (std::uint8_t game = 1; game <= 4; ++game) {
        // A person has to be ready again before each game; the bots need no help from the test.
        ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
        // The table is locked in a friend room, during the games and between them, and its hand
        // count rises with each game.
        const long started = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(1, 1, game));
        // Without the starting position, the start message of an earlier game would satisfy this
        // wait from the second game on.
        wait_packet(*a, MDM_GF_GAME, 1, {}, started);
        send_game(*a, 88);
        wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(0, 1, game));
    }
    const long totals = wait_packet(*a, MDM_GF_GAME, 9, {30 * 4});
    const long round = wait_packet(*a, MDM_GR_STATUS, SUB_GR_GAME_ROUND, {}, totals);
    // A series played to its end has 3 in the third byte, where one ended by a vote has 4.
    EXPECT_EQ(slice(a->client.packets()[static_cast<std::size_t>(round)], 4, 4), (Bytes{0, 0, 3, 0}));
    // Points, not gold: the score at offset 16 of the last score record.
    long last_score = -1;
    // The search includes the position it starts from, so it moves one past each hit. It ends at
    // -1, with the position of the last hit kept.
    for (long at = 0; (at = find_packet(*a, MDM_GR_USER, SUB_GR_USER_SCORE, {0x11, 0x27, 0, 0}, at)) >= 0; ++at) {
        last_score = at;
    }
    ASSERT_GE(last_score, 0);
    // The first eight bytes are the gold, still 88000 or 0x157C0, and the next eight the points,
    // 120.
    EXPECT_EQ(slice(a->client.packets()[static_cast<std::size_t>(last_score)], 8, 16),
              (Bytes{0xC0, 0x57, 0x01, 0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0}));

    // The game history holds the series with its players' totals, the bots' too.
    const ReceivedPacket& private_table =
        a->client.packets()[static_cast<std::size_t>(find_packet(*a, MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE))];
    const std::int64_t number =
        std::stoll(std::string(wire::text_of(read_private_table(private_table.bytes())->table_number)));
    std::uint32_t key = 0;
    // The first four bytes of the round packet are the key under which the history finds the
    // series, together with the table's number.
    std::memcpy(&key, a->client.packets()[static_cast<std::size_t>(round)].payload.data(), sizeof key);
    const auto rounds = server_->game_rounds().answer(10001, {key}, {number});
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_TRUE(rounds[0].round.finished);
    ASSERT_EQ(rounds[0].round.players.size(), 4u);
    EXPECT_EQ(rounds[0].round.players[0].id, 10001);
    EXPECT_EQ(rounds[0].round.players[0].score, 120);
    EXPECT_EQ(rounds[0].round.players[1].score, -40);

    // Over: a ready starts nothing more.
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    ASSERT_TRUE(a->client.pump_until([&] { return report(kFriendRoom, 0).series_over; }));
    const devserver::TableReport table = report(kFriendRoom, 0);
    EXPECT_EQ(table.hands_played, 4u);
    EXPECT_FALSE(table.playing);
}

// Ends a series of eight after a single hand, so the totals are those of that hand. One player
// asks and the other agrees; the test sends no answer for the bots.
TEST_F(RoomGameTest, ADismissVoteEndsASeriesUnderWayWithItsTotalsAndKeepsThePlayersAtTheTable) {
    auto a = player(10001, "123456");
    auto b = player(10002, "654321");
    log_on(*a, kFriendRoom);
    log_on(*b, kFriendRoom);
    join_table(*b, open_table(*a, R"({"js":8,"pwd":1})"));
    fill_with_bots(kFriendRoom, 0);
    attach(*a);
    attach(*b);
    for (Player* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    }
    wait_packet(*a, MDM_GF_GAME, 1);
    send_game(*a, 88);
    // Waits until the first hand is over for the second player too, so that the vote falls between
    // two hands.
    wait_packet(*b, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, table_status(0, 1, 1));

    ASSERT_TRUE(a->client.send_record(MDM_GF_FRAME, SUB_GF_DISSOLVE, CMD_GF_DissolveRequest{10001}));
    wait_packet(*b, MDM_GF_FRAME, SUB_GF_DISSOLVE, {1, 0, 0, 0});
    ASSERT_TRUE(b->client.send_record(
        MDM_GF_FRAME, SUB_GF_DISSOLVE_ANSWER, CMD_GF_DissolveAnswer{.user_id = 10002, .answer = 1}));
    for (Player* p : {a.get(), b.get()}) {
        // One hand won by chair 0 gives 30, the first total.
        const long totals = wait_packet(*p, MDM_GF_GAME, 9, {30});
        const long round = wait_packet(*p, MDM_GR_STATUS, SUB_GR_GAME_ROUND, {}, totals);
        EXPECT_EQ(slice(p->client.packets()[static_cast<std::size_t>(round)], 4, 4), (Bytes{0, 0, 4, 0}));
        EXPECT_EQ(find_packet(*p, MDM_GF_FRAME, SUB_GF_MESSAGE), -1) << "the totals stay on show";
    }
    const devserver::TableReport table = report(kFriendRoom, 0);
    EXPECT_TRUE(table.series_over);
    EXPECT_EQ(table.chairs[0], 10001);
    EXPECT_EQ(table.chairs[1], 10002);

    // Its people leave: the bots go with them and the table is free again.
    for (Player* p : {a.get(), b.get()}) {
        // Both requests are sent, and it is after both people have gone that the table is expected
        // to be empty.
        ASSERT_TRUE(p->client.send(MDM_GR_USER, SUB_GR_USER_LEFT_GAME_REQ));
        ASSERT_TRUE(p->client.send(MDM_GR_USER, SUB_GR_USER_STANDUP_REQ));
    }
    ASSERT_TRUE(a->client.pump_until([&] { return a->statuses_of(10002).back().table_id == kNoTable; }));
    ASSERT_TRUE(a->client.pump_until([&] {
        const devserver::TableReport now = report(kFriendRoom, 0);
        return std::all_of(now.chairs.begin(), now.chairs.end(), [](std::int32_t id) { return id == 0; });
    }));
    EXPECT_FALSE(report(kFriendRoom, 0).series_over) << "its game is gone";
}

// Tells apart two kinds of unwanted message: a move that the game knows but refuses, and one that
// it does not know at all. Neither may end the hand or the connection.
TEST_F(RoomGameTest, AMoveTheRulesRefuseAndAMessageNoClientSendsAreLoggedAndChangeNothing) {
    // Set up before anything happens, so that the lines waited for below are caught. An empty
    // string means that the line never came.
    devserver_test::LogLines log;
    auto a = player(10001, "123456");
    log_on(*a, kGoldRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    ASSERT_TRUE(a->client.pump_until([&] { return a->users_come().size() >= 4; }));
    wait_packet(*a, MDM_GF_GAME, 1);
    send_game(*a, 52, {0x80});
    EXPECT_NE(log.wait_for("move refused: not your turn"), "");
    send_game(*a, 99, {1, 2, 3});
    EXPECT_NE(log.wait_for("game message 99 of 3 bytes is none a client sends"), "");
    const devserver::TableReport table = report(kGoldRoom, 0);
    // The count is 1 after two bad messages, so the unknown one is not counted as a refused move.
    EXPECT_EQ(table.refused_moves, 1);
    EXPECT_TRUE(table.playing);
    EXPECT_FALSE(a->client.closed());
}

// No client takes part, so there is no socket to pump and no packet to wait for. The test asks the
// control channel for the table's state until two hands have been played or ten seconds have
// passed.
TEST_F(RoomGameTest, FourBotsSeatedThroughTheControlChannelPlayOnByThemselves) {
    devserver::ControlChannel control(*server_);
    EXPECT_EQ(control.handle("bots room:207:9").json, R"({"error":"a friend room's table is opened by a player"})");
    EXPECT_EQ(control.handle("bots room:1:1").json, R"({"error":"no room named \"room:1:1\""})");
    EXPECT_EQ(control.handle("table room:207:1 x").json, R"({"error":"usage: table <room> <table>"})");
    ASSERT_EQ(control.handle("bots room:207:1").json, R"({"table":0})");
    rapidjson::Document state;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < until;) {
        state.Parse(control.handle("table room:207:1 0").json.c_str());
        // Two hands and not one, because the second shows that the bots start again by themselves.
        if (state.IsObject() && state["hands"].GetUint64() >= 2) {
            break;
        }
        std::this_thread::yield();
    }
    // The last answer outlives the loop, so a timeout shows up in these checks as too few hands.
    ASSERT_TRUE(state.IsObject());
    EXPECT_GE(state["hands"].GetUint64(), 2u);
    EXPECT_EQ(state["chairs"].Size(), 4u);
    EXPECT_GE(state["chairs"][0].GetInt(), 1'800'000'000);
    ASSERT_TRUE(state["last"].IsArray());
    // Chair 0 won the last hand, with 10 from each of the three others.
    EXPECT_EQ(state["last"][0].GetInt64(), 30);
    EXPECT_EQ(state["refused"].GetInt(), 0);
}

} // namespace
