// Mahjong tables played by the room server with the real game: a player among bots through a whole hand, a
// reconnect mid-hand, a watcher who may not look, and four bots playing on by themselves.
#include "devserver/control_channel.h"

#include "core/net/frame_records.h"
#include "core/net/room_records.h"

#include "Game207/rules/mah_tile.h"

#include "room_player.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

using devserver_test::Bytes;
using devserver_test::find_packet;
using devserver_test::Player;
using devserver_test::ReceivedPacket;
using devserver_test::slice;

constexpr const char* kGoldRoom = "room:207:1";
constexpr std::uint16_t kHandEnd = 2;
constexpr std::uint16_t kOwnHand = 43;
constexpr std::uint16_t kHandCount = 60;
constexpr std::uint16_t kAutoPlay = 59;

// Reads eight bytes in the host's byte order; memcpy is used because an offset into a byte buffer
// need not be aligned for a 64-bit load. A payload that is too short yields 0, which looks the
// same as a score of zero, so the size has to be checked where the two must be told apart.
std::int64_t int64_at(const ReceivedPacket& packet, std::size_t offset) {
    std::int64_t value = 0;
    if (packet.payload.size() >= offset + sizeof value) {
        std::memcpy(&value, packet.payload.data() + offset, sizeof value);
    }
    return value;
}

// A hand takes a few minutes of game time: fast enough to play one in a test, slow enough for the keep-alive.
class RoomMahjongTest : public devserver_test::RoomClientTest {
protected:
    double speed() const override { return 100; }

    /// Sits in the gold room, brings the table up and readies (bots take the other chairs); pumps to the deal.
    void sit_and_play(Player& p, std::uint8_t allow_look = 1) {
        // The order matters: the player has its seat before the table's option is sent, and the
        // option is answered before the player readies. A failed ASSERT in here returns from this
        // helper alone, and the calling test goes on with its next line.
        log_on(p, kGoldRoom);
        ASSERT_TRUE(sit_down(p));
        attach(p, allow_look);
        ASSERT_TRUE(p.client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
        wait_packet(p, MDM_GF_GAME, kOwnHand);
    }
};

TEST_F(RoomMahjongTest, APlayerOnAutoPlayAmongBotsPlaysAWholeHandAndItsGoldMovesByItsScore) {
    auto a = std::make_unique<Player>(10001, "123456");
    sit_and_play(*a);
    const long started = find_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 1, 0, 1, 0, 0, 0});
    ASSERT_GE(started, 0);
    const long status = find_packet(*a, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    for (long i = 0; i < status; ++i) {
        EXPECT_NE(a->client.packets()[static_cast<std::size_t>(i)].main, MDM_GF_GAME) << "before its option";
    }
    EXPECT_LT(started, find_packet(*a, MDM_GF_GAME, 1));
    // The own hand only: 13 or 14 tiles, and the others' counts.
    const ReceivedPacket& own = a->client.packets()[static_cast<std::size_t>(find_packet(*a, MDM_GF_GAME, kOwnHand))];
    // One count byte and 14 tile slots make 15 bytes, whether 13 or 14 tiles are held; first_hand
    // skips slots with 0xFF.
    ASSERT_EQ(own.payload.size(), 15u);
    EXPECT_TRUE(own.payload[0] == 13 || own.payload[0] == 14);

    send_game(*a, kAutoPlay, {1});
    const long result = wait_packet(*a, MDM_GF_GAME, kHandEnd);
    ASSERT_GE(result, 0);
    const ReceivedPacket& end = a->client.packets()[static_cast<std::size_t>(result)];
    // The size is checked before the scores are read, because int64_at would turn a short payload
    // into zeros, which also add up to 0. The four scores lie at offsets 0, 8, 16 and 24.
    ASSERT_EQ(end.payload.size(), 104u);
    std::int64_t sum = 0;
    for (std::size_t chair = 0; chair < 4; ++chair) {
        sum += int64_at(end, chair * 8);
    }
    EXPECT_EQ(sum, 0) << "what one chair wins the others pay";
    const std::int64_t own_change = int64_at(end, 0);

    const long ended = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 0, 0, 1, 0, 0, 0}, result);
    // The prefix is the user id in little-endian bytes: 10001 is 0x2711, hence 0x11, 0x27. The
    // value at offset 8 is the new balance and not the change, so after a loss of 300 it would
    // read 87700.
    const long score = wait_packet(*a, MDM_GR_USER, SUB_GR_USER_SCORE, {0x11, 0x27, 0, 0}, ended);
    EXPECT_EQ(int64_at(a->client.packets()[static_cast<std::size_t>(score)], 8), 88000 + own_change);

    const devserver::TableReport table = report(kGoldRoom, 0);
    EXPECT_EQ(table.hands_played, 1u);
    EXPECT_EQ(table.refused_moves, 0);
    ASSERT_TRUE(table.last_scores);
    EXPECT_EQ((*table.last_scores)[0], own_change);
}

TEST_F(RoomMahjongTest, AReconnectMidHandIsSentTheHandAsItStandsAfterItsOption) {
    auto a = std::make_unique<Player>(10001, "123456");
    sit_and_play(*a);
    a->client.close();

    auto back = std::make_unique<Player>(10001, "123456");
    log_on(*back, kGoldRoom);
    ASSERT_FALSE(back->users_come().empty());
    ASSERT_EQ(back->users_come().front().record.user_status, USER_STATUS_PLAYING) << "the hand ended already";
    EXPECT_EQ(find_packet(*back, MDM_GF_GAME, 1), -1);
    attach(*back);
    const long status = find_packet(*back, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_GE(status, 0);
    // The first byte is the game status, 100 here against 0 at a table with no hand; the second is
    // the look permission that attach sent.
    EXPECT_EQ(back->client.packets()[static_cast<std::size_t>(status)].payload, (Bytes{100, 1})) << "a mahjong hand";
    // Each search starts at a packet found before, so a match also proves the order: game status
    // first, then sub 1, then the hand and the counts.
    const long replayed = wait_packet(*back, MDM_GF_GAME, 1, {}, status);
    const long hand = wait_packet(*back, MDM_GF_GAME, kOwnHand, {}, replayed);
    EXPECT_GT(hand, replayed);
    wait_packet(*back, MDM_GF_GAME, kHandCount, {}, replayed);

    // Still on auto-play from its leaving: the hand runs to its end, and the player keeps its chair for the next.
    wait_packet(*back, MDM_GF_GAME, kHandEnd, {}, replayed);
    wait_packet(*back, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 0, 0, 1, 0, 0, 0}, replayed);
    EXPECT_EQ(report(kGoldRoom, 0).chairs[0], 10001);
}

TEST_F(RoomMahjongTest, AWatcherThePlayerDoesNotAllowSeesCountsButNeverTheHand) {
    auto a = std::make_unique<Player>(10001, "123456");
    sit_and_play(*a, 0);
    send_game(*a, kAutoPlay, {1}); // it need not be pumped while the watcher is
    auto c = std::make_unique<Player>(10002, "654321");
    log_on(*c, kGoldRoom);
    ASSERT_TRUE(c->client.send_record(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = 10001}));
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10002).empty(); }));
    attach(*c);
    // Arriving mid-hand: the hand as the others see it, the watched chair's count with it.
    const long replayed = wait_packet(*c, MDM_GF_GAME, 1);
    // The list is fetched again on each call, because it grows while pumping and old iterators
    // into it might not survive that. The size is tested before the second byte, the chair, is
    // read.
    ASSERT_TRUE(c->client.pump_until([&] {
        const auto& seen = c->client.packets();
        return std::any_of(seen.begin() + replayed, seen.end(), [](const ReceivedPacket& packet) {
            return packet.main == MDM_GF_GAME && packet.sub == kHandCount && packet.payload.size() >= 2 &&
                   packet.payload[1] == 0;
        });
    }));
    EXPECT_GE(wait_packet(*c, MDM_GF_GAME, 44, {}, replayed), 0) << "the discards";
    wait_packet(*c, MDM_GF_GAME, kHandEnd);
    // The absence is checked after the end of the hand; any earlier it would cover just the
    // packets received so far.
    EXPECT_EQ(find_packet(*c, MDM_GF_GAME, kOwnHand), -1);
    const auto& seen = c->client.packets();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const ReceivedPacket& packet) {
        return packet.main == MDM_GF_GAME && packet.sub == kHandCount && packet.payload.size() >= 2 &&
               packet.payload[1] == 0;
    })) << "the watched chair's count";
    // The player did get its hand, so the watcher's lack of one does not come from a table that
    // sent none.
    EXPECT_GE(find_packet(*a, MDM_GF_GAME, kOwnHand), 0);
}

TEST_F(RoomMahjongTest, AFriendSeriesOfFourGamesEndsWithTotalsThatAddUpTheHands) {
    auto a = std::make_unique<Player>(10001, "123456");
    log_on(*a, "room:207:9");
    // The rule's js is the number of games in the series: 4 here, to match the loop below. The
    // friend room test gets a series count of 8 from js 8.
    open_table(*a, R"({"js":4,"pwd":1})");
    fill_with_bots("room:207:9", 0);
    attach(*a);
    std::int32_t own_total = 0;
    long from = 0;
    // `from` moves forward through the packet list, so that game 2 is not satisfied by the hand or
    // the result of game 1, which carry the same ids. The fifth byte of the table status is the
    // game number: game 2 starts with 0, 0, 1, 1, 2 and ends with 0, 0, 0, 1, 2.
    for (std::uint8_t game = 1; game <= 4; ++game) {
        ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
        from = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 1, 1, game, 0, 0, 0}, from);
        wait_packet(*a, MDM_GF_GAME, kOwnHand, {}, from);
        send_game(*a, kAutoPlay, {1});
        from = wait_packet(*a, MDM_GF_GAME, kHandEnd, {}, from);
        own_total += static_cast<std::int32_t>(int64_at(a->client.packets()[static_cast<std::size_t>(from)], 0));
        from = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 0, 1, game, 0, 0, 0}, from);
    }
    const long totals = wait_packet(*a, MDM_GF_GAME, 9);
    ASSERT_GE(totals, 0);
    const ReceivedPacket& series = a->client.packets()[static_cast<std::size_t>(totals)];
    // Six 32-bit values: the totals of the four chairs, the series number at offset 16, and a last
    // one that must be above 0.
    ASSERT_EQ(series.payload.size(), 24u);
    std::int32_t values[6] = {};
    std::memcpy(values, series.payload.data(), sizeof values);
    EXPECT_EQ(values[0], own_total);
    EXPECT_EQ(values[0] + values[1] + values[2] + values[3], 0);
    EXPECT_GT(values[5], 0) << "the totals panel opens";
    const long round = wait_packet(*a, MDM_GR_STATUS, SUB_GR_GAME_ROUND, {}, totals);
    const ReceivedPacket& ended = a->client.packets()[static_cast<std::size_t>(round)];
    EXPECT_EQ(slice(ended, 4, 4), (Bytes{0, 0, 3, 0}));
    EXPECT_EQ(slice(ended, 0, 4), slice(series, 16, 4)) << "the round's key is the series number";
    EXPECT_TRUE(report("room:207:9", 0).series_over);
}

/// The own concealed tiles of the first sub 43 that came, sorted.
Bytes first_hand(const Player& p) {
    const long at = find_packet(p, MDM_GF_GAME, kOwnHand);
    // No hand gives an empty list. Two empty lists compare equal, so the seed test also asks for
    // 14 tiles.
    if (at < 0) {
        return {};
    }
    const ReceivedPacket& hand = p.client.packets()[static_cast<std::size_t>(at)];
    Bytes tiles;
    for (std::size_t i = 1; i < hand.payload.size(); ++i) {
        if (hand.payload[i] != 0xFF) {
            tiles.push_back(hand.payload[i]);
        }
    }
    // Sorted, two hands compare by the tiles they hold and not by the order in which they were
    // sent.
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

TEST_F(RoomMahjongTest, TwoTablesGivenTheSameSeedDealTheSameHands) {
    devserver::ControlChannel control(*server_);
    ASSERT_EQ(control.handle("deal room:207:1 0 777").json, R"({"table":0})");
    ASSERT_EQ(control.handle("deal room:207:1 1 777").json, R"({"table":1})");
    auto a = std::make_unique<Player>(10001, "123456");
    sit_and_play(*a);
    auto b = std::make_unique<Player>(10002, "654321");
    sit_and_play(*b);
    // The first table is full with its player and the bots, so the second player lands at table 1
    // and is the first to sit there too. Both hands then come from the same chair, which the
    // comparison depends on.
    ASSERT_EQ(b->statuses_of(10002).front().table_id, 1);
    EXPECT_EQ(first_hand(*a).size(), 14u) << "chair 0 deals first";
    EXPECT_EQ(first_hand(*a), first_hand(*b));
}

TEST_F(RoomMahjongTest, AStackedWallDealsItsTilesAndAWrongOneIsRefused) {
    devserver::ControlChannel control(*server_);
    std::string wall;
    for (std::uint8_t tile : Game207::g_pAllMahs) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", tile);
        wall += hex;
    }
    const std::string wrong_set = R"({"error":"the wall must hold the 144 tiles of a set, each once"})";
    const std::string usage = R"({"error":"usage: deal <room> <table> <seed|-> [<wall: 288 hex digits>]"})";
    // The first three walls are whole hex bytes but no full set: 143 tiles, then 145 with the
    // first tile moved to the end and an 11 added, then 144 with 58 in place of the first tile. A
    // lone digit, a pair that is not hex and a seed of x fail as usage.
    const std::pair<std::string, std::string> refused[] = {
        {"deal room:207:1 0 - " + wall.substr(2), wrong_set},
        {"deal room:207:1 0 - " + wall.substr(2) + wall.substr(0, 2) + "11", wrong_set},
        {"deal room:207:1 0 - 58" + wall.substr(2), wrong_set},
        {"deal room:207:1 0 - 1", usage},
        {"deal room:207:1 0 - zz", usage},
        {"deal room:207:1 0 x", usage},
        {"deal room:207:1 99 -", R"({"error":"no table 99"})"},
    };
    for (const auto& [line, json] : refused) {
        EXPECT_EQ(control.handle(line).json, json) << line;
    }
    ASSERT_EQ(control.handle("deal room:207:1 0 - " + wall).json, R"({"table":0})");
    auto a = std::make_unique<Player>(10001, "123456");
    sit_and_play(*a);
    // Chair 0 receives the first 14 tiles of the stacked wall, sorted here the way first_hand
    // sorts them.
    Bytes first(std::begin(Game207::g_pAllMahs), std::begin(Game207::g_pAllMahs) + 14);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first_hand(*a), first);
    EXPECT_EQ(control.handle("deal room:207:1 0 - " + wall).json,
              R"({"error":"table 0 has its game: set its deal before anybody sits"})");
}

class BotTableTest : public devserver_test::RoomClientTest {
protected:
    double speed() const override { return 1000; }
};

TEST_F(BotTableTest, FourBotsPlayHandAfterHandWithNoMoveRefused) {
    devserver::ControlChannel control(*server_);
    ASSERT_EQ(control.handle("bots room:207:1").json, R"({"table":0})");
    rapidjson::Document state;
    // The deadline is in real time and bounds the wait: the loop leaves early at three hands, and
    // otherwise the checks below judge the last state read. The members are read after the reply
    // has proved to be an object.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < until;) {
        state.Parse(control.handle("table room:207:1 0").json.c_str());
        if (state.IsObject() && state["hands"].GetUint64() >= 3) {
            break;
        }
        std::this_thread::yield();
    }
    ASSERT_TRUE(state.IsObject());
    EXPECT_GE(state["hands"].GetUint64(), 3u);
    EXPECT_EQ(state["refused"].GetInt(), 0);
    ASSERT_TRUE(state["last"].IsArray());
    std::int64_t sum = 0;
    for (const auto& score : state["last"].GetArray()) {
        sum += score.GetInt64();
    }
    EXPECT_EQ(sum, 0);
}

} // namespace
