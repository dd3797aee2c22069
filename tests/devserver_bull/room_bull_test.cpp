// A bull room of the running devserver through real sockets: a player sits down, bots take the free chairs, and
// the player plays a round to its settlement, its gold moved by its score.
#include "core/net/bank_records.h"
#include "core/net/frame_records.h"
#include "core/net/room_records.h"

#include "devserver/common/md5.h"

#include "room_player.h"
#include "stacked_deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using devserver_test::Bytes;
using devserver_test::find_packet;
using devserver_test::PacketClient;
using devserver_test::Player;
using devserver_test::ReceivedPacket;

constexpr const char* kBullRoom = "room:103:2";

// Copies the bytes out because a payload offset such as 28 + 8c need not be aligned for a direct
// read. A packet too short for the value gives 0, so the tests that sum scores first assert the
// full 60 bytes.
std::int64_t int64_at(const ReceivedPacket& packet, std::size_t offset) {
    std::int64_t value = 0;
    if (packet.payload.size() >= offset + sizeof value) {
        std::memcpy(&value, packet.payload.data() + offset, sizeof value);
    }
    return value;
}

class RoomBullTest : public devserver_test::RoomClientTest {
protected:
    // The player's answers must reach the table while their phase is still open, so this stays
    // well under the 1000 used where only bots play.
    double speed() const override { return 50; }
};

TEST_F(RoomBullTest, APlayerAmongBotsPlaysARoundToItsSettlement) {
    auto a = std::make_unique<Player>(10001, "123456");
    log_on(*a, kBullRoom);
    const auto seated = sit_down(*a);
    ASSERT_TRUE(seated);
    const std::uint16_t chair = seated->chair_id;
    attach(*a);
    // find_packet searches what has already arrived and gives -1 when nothing matches; wait_packet
    // is used for what is still to come.
    const long idle = find_packet(*a, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_GE(idle, 0);
    EXPECT_EQ(a->client.packets()[static_cast<std::size_t>(idle)].payload, (Bytes{0x00, 0x01})) << "no round yet";
    // The temporary Bytes lives until the end of the full expression, so the pointer from data()
    // stays valid for the call.
    ASSERT_TRUE(a->client.send(MDM_GF_GAME, 202, wire_bytes(Bytes{1, 0, 0, 0}.data(), 4)));
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));

    // The index of each packet found is handed to later waits as their starting point. That checks
    // the order of the messages as well as their presence, and keeps an earlier packet of the same
    // kind from matching.
    const long reset = wait_packet(*a, MDM_GF_GAME, 8);
    ASSERT_GE(reset, 0);
    const ReceivedPacket& flags = a->client.packets()[static_cast<std::size_t>(reset)];
    EXPECT_EQ(flags.payload, (Bytes{1, 1, 1, 1})) << "three bots and the player";
    const long times = wait_packet(*a, MDM_GF_GAME, 15, {}, reset);
    EXPECT_EQ(a->client.packets()[static_cast<std::size_t>(times)].payload,
              (Bytes{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 7, 6, 5}));

    // The player's cards come after the bets; it sends them back as held, claiming nothing.
    const long cards = wait_packet(*a, MDM_GF_GAME, 2, {}, reset);
    ASSERT_GE(cards, 0);
    // An arrangement is seven bytes: the chair, the five cards and the mode, which is 0 here. The
    // chair comes from the seating answer, as this test does not fix which one the player gets.
    Bytes arrangement{static_cast<unsigned char>(chair)};
    const Bytes& dealt = a->client.packets()[static_cast<std::size_t>(cards)].payload;
    ASSERT_EQ(dealt.size(), 5u);
    arrangement.insert(arrangement.end(), dealt.begin(), dealt.end());
    arrangement.push_back(0);
    send_game(*a, 5, arrangement);
    // The chair followed by 1 is the arranged mark, so the table has taken the arrangement before
    // the result is awaited.
    wait_packet(*a, MDM_GF_GAME, 4, {static_cast<unsigned char>(chair), 1}, cards);

    const long end = wait_packet(*a, MDM_GF_GAME, 100, {}, cards);
    ASSERT_GE(end, 0);
    const ReceivedPacket& result = a->client.packets()[static_cast<std::size_t>(end)];
    ASSERT_EQ(result.payload.size(), 60u);
    std::int64_t sum = 0;
    // The four changes stand at offsets 28, 36, 44 and 52. What some chairs win the others lose,
    // so the sum must be exactly 0.
    for (std::size_t c = 0; c < 4; ++c) {
        sum += int64_at(result, 28 + 8 * c);
    }
    EXPECT_EQ(sum, 0);
    const std::int64_t own_change = int64_at(result, 28 + 8u * chair);
    // Every participant's showdown came before the result, each of its exact length.
    int showdowns = 0;
    // Only packets between the player's cards and the result are counted, so a showdown sent after
    // the result would leave the count short of four.
    for (long i = cards; i < end; ++i) {
        const ReceivedPacket& packet = a->client.packets()[static_cast<std::size_t>(i)];
        if (packet.main == MDM_GF_GAME && packet.sub == 5) {
            EXPECT_EQ(packet.payload.size(), 7u);
            ++showdowns;
        }
    }
    EXPECT_EQ(showdowns, 4);

    const long ended = wait_packet(*a, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 0, 0, 1, 0, 0, 0}, end);
    // The prefix is the user id, low byte first: 10001 is 0x2711, hence 11 27 00 00. Searching
    // from the table's status skips score records sent before the round was over.
    const long score = wait_packet(*a, MDM_GR_USER, SUB_GR_USER_SCORE, {0x11, 0x27, 0, 0}, ended);
    // The new gold is the 88000 the account starts with plus the change read from the result, so
    // the settlement and the score record must agree whatever cards were dealt.
    EXPECT_EQ(int64_at(a->client.packets()[static_cast<std::size_t>(score)], 8), 88000 + own_change);
    const devserver::TableReport table = report(kBullRoom, 0);
    EXPECT_EQ(table.hands_played, 1u);
    // Nothing refused means the bots' own moves passed the table's checks too, not just the
    // player's arrangement.
    EXPECT_EQ(table.refused_moves, 0);
}

} // namespace

namespace {

TEST_F(RoomBullTest, AWatcherThePlayerDoesNotLetLookIsDealtCardBacks) {
    auto a = std::make_unique<Player>(10001, "123456");
    log_on(*a, kBullRoom);
    ASSERT_TRUE(sit_down(*a));
    // The 0 withholds the leave to look on; the player in the first test attaches without it and
    // its status carries 01 as the second byte.
    attach(*a, 0);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    // The round has to be under way before the second user logs on, so that it joins as a watcher
    // of a game in play.
    wait_packet(*a, MDM_GF_GAME, 8);

    auto c = std::make_unique<Player>(10002, "654321");
    log_on(*c, kBullRoom);
    ASSERT_TRUE(c->client.send_record(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, CMD_GR_UserLookonReq{.user_id = 10001}));
    // The watcher's own status shows that the request was answered; only then does it attach to
    // the table.
    ASSERT_TRUE(c->client.pump_until([&] { return !c->statuses_of(10002).empty(); }));
    attach(*c);
    const long watched = wait_packet(*c, MDM_GF_GAME, 2);
    ASSERT_GE(watched, 0);
    // 0x3E would be rank 14 of suit 3, and ranks end at 13, so a card back can never be mistaken
    // for one of the 52 cards.
    EXPECT_EQ(c->client.packets()[static_cast<std::size_t>(watched)].payload, Bytes(5, 0x3E));
    const long own = wait_packet(*a, MDM_GF_GAME, 2);
    ASSERT_GE(own, 0);
    EXPECT_NE(a->client.packets()[static_cast<std::size_t>(own)].payload, Bytes(5, 0x3E)) << "the player's own";
    // The showdown shows everyone's cards to everyone, the watcher too.
    wait_packet(*c, MDM_GF_GAME, 5, {}, watched);
    wait_packet(*c, MDM_GF_GAME, 100, {}, watched);
}

} // namespace

namespace {

TEST_F(RoomBullTest, ADeckSetForTheNextGameIsDealtInChairOrder) {
    std::vector<std::uint8_t> deck;
    // A card is the suit in the high four bits and the rank in the low four. Counting down from
    // suit 3, rank 13 puts 0x3D, 0x3C, 0x3B, 0x3A and 0x39 on top and 0x01 last.
    for (int suit = 3; suit >= 0; --suit) {
        for (int rank = 13; rank >= 1; --rank) {
            deck.push_back(static_cast<std::uint8_t>(suit << 4 | rank));
        }
    }
    // Leaving out the first card makes a deck of 51. The result is a variant: a string is the
    // reason for a refusal, a number means the deck was accepted.
    const auto short_deck =
        server_->set_next_deal(kBullRoom, 0, 5, std::vector<std::uint8_t>(deck.begin() + 1, deck.end()));
    ASSERT_TRUE(std::holds_alternative<std::string>(short_deck));
    EXPECT_EQ(std::get<std::string>(short_deck), "the deck must hold the 52 cards, each once");
    ASSERT_TRUE(std::holds_alternative<std::uint16_t>(server_->set_next_deal(kBullRoom, 0, 5, deck)));

    auto a = std::make_unique<Player>(10001, "123456");
    log_on(*a, kBullRoom);
    const auto seated = sit_down(*a);
    ASSERT_TRUE(seated);
    // The cards expected below are those of chair 0, so the test stops here if the player sits
    // elsewhere.
    ASSERT_EQ(seated->chair_id, 0);
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    const long cards = wait_packet(*a, MDM_GF_GAME, 2);
    ASSERT_GE(cards, 0);
    // Chair 0 gets the first five cards of the deck in a row; they are not dealt round the table
    // one at a time.
    EXPECT_EQ(a->client.packets()[static_cast<std::size_t>(cards)].payload, (Bytes{0x3D, 0x3C, 0x3B, 0x3A, 0x39}));
    // The player sends no arrangement in this test, yet its showdown still comes, with the mode
    // worked out for it: K, Q and J count ten each and make 30, and 10 + 9 = 19 leaves 9.
    const long shown = wait_packet(*a, MDM_GF_GAME, 5, {0}, cards);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(a->client.packets()[static_cast<std::size_t>(shown)].payload.back(), 9) << "K Q J 10 9: bull 9";
}

} // namespace

namespace {

// Each five cards of the deck are one chair's hand. Chair 0 holds 3, 3, 5, K and 9, of which no
// three add up to a multiple of ten; chairs 1 and 2 hold four sevens and four eights; chair 3
// holds three aces and two twos, 7 in all.
TEST_F(RoomBullTest, ABankerWhoLosesMoreThanItsGoldPaysItsGoldAndTheRoundSumsToZero) {
    // Chair 0 no bull; the bots two bombs and five small: whatever they bet (10 at the least), the banker owes
    // them at least 10 x (7 + 7 + 6) = 200, one more than lanlan keeps after banking the rest.
    const std::vector<std::uint8_t> deck =
        bull_test::deck_starting_with({0x03, 0x33, 0x15, 0x3D, 0x09, 0x07, 0x17, 0x27, 0x37, 0x01,
                                       0x08, 0x18, 0x28, 0x38, 0x02, 0x11, 0x21, 0x31, 0x12, 0x22});
    ASSERT_TRUE(std::holds_alternative<std::uint16_t>(server_->set_next_deal(kBullRoom, 0, 5, deck)));
    auto b = std::make_unique<Player>(10002, "654321");
    log_on(*b, kBullRoom);
    PacketClient bank;
    ASSERT_TRUE(bank.connect(port("bank")));
    // Moving 5001 into the bank leaves 199 in hand, just under the smallest possible debt of 200,
    // so the cap applies whatever the bots bet.
    ASSERT_TRUE(bank.send_record(
        MDM_GB_BANK, SUB_GB_TRANSFER_GOLD, write_transfer_gold(10002, true, 5001, devserver::md5_hex_lower("654321"))));
    ASSERT_TRUE(bank.pump_until([&] { return !bank.packets().empty(); }));
    ASSERT_EQ(bank.packets().front().sub, SUB_GB_TRANSFER_DONE);
    // The score record for 10002 (0x2712, hence 12 27) must arrive before the player sits down, so
    // that the round is played with the reduced gold.
    ASSERT_GE(wait_packet(*b, MDM_GR_USER, SUB_GR_USER_SCORE, {0x12, 0x27, 0, 0}), 0);

    const auto seated = sit_down(*b);
    ASSERT_TRUE(seated);
    ASSERT_EQ(seated->chair_id, 0);
    attach(*b);
    ASSERT_TRUE(b->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    // The five zero bytes pick the clock of chair 0 in phase 0, robbing. A rob is the chair and 1,
    // so the answer {0, 1} bids to be banker.
    const long turn = wait_packet(*b, MDM_GF_GAME, 11, {0, 0, 0, 0, 0});
    ASSERT_GE(turn, 0);
    send_game(*b, 6, {0, 1});
    const long cards = wait_packet(*b, MDM_GF_GAME, 2, {}, turn);
    ASSERT_GE(cards, 0);
    EXPECT_EQ(b->client.packets()[static_cast<std::size_t>(cards)].payload, (Bytes{0x03, 0x33, 0x15, 0x3D, 0x09}));
    // Mode 0 claims no bull, which is true of this hand.
    send_game(*b, 5, {0, 0x03, 0x33, 0x15, 0x3D, 0x09, 0});

    const long end = wait_packet(*b, MDM_GF_GAME, 100, {}, cards);
    ASSERT_GE(end, 0);
    const ReceivedPacket& result = b->client.packets()[static_cast<std::size_t>(end)];
    ASSERT_EQ(result.payload.size(), 60u);
    // 199 is 0xC7, so -199 has the low byte 0x39 and FF in the seven above it.
    EXPECT_EQ(Bytes(result.payload.begin() + 28, result.payload.begin() + 36),
              (Bytes{0x39, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}))
        << "the banker loses its 199, no more";
    std::int64_t sum = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        sum += int64_at(result, 28 + 8 * c);
        if (c != 0) {
            // The 199 falls short of the full debt, so it must be divided: paying one bot in full
            // could leave another with nothing.
            EXPECT_GT(int64_at(result, 28 + 8 * c), 0) << "every bot wins a share, chair " << c;
        }
    }
    EXPECT_EQ(sum, 0);
    const long score = wait_packet(*b, MDM_GR_USER, SUB_GR_USER_SCORE, {0x12, 0x27, 0, 0}, end);
    ASSERT_GE(score, 0);
    EXPECT_EQ(int64_at(b->client.packets()[static_cast<std::size_t>(score)], 8), 0) << "no gold left, none owed";
    EXPECT_EQ(report(kBullRoom, 0).refused_moves, 0);
}

} // namespace

namespace {

class BullBotTableTest : public devserver_test::RoomClientTest {
protected:
    double speed() const override { return 1000; }
};

TEST_F(BullBotTableTest, FourBotsPlayRoundAfterRoundWithNoMoveRefused) {
    // With no table named, the server picks one, and the number it returns is what the reports
    // below must ask for.
    const auto seated = server_->seat_bots(kBullRoom, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<std::uint16_t>(seated));
    const std::uint16_t table = std::get<std::uint16_t>(seated);
    devserver::TableReport state;
    // Polls the report until five hands are done or 20 seconds of real time have passed. The
    // steady clock keeps a change of system time from moving the deadline. On a timeout the loop
    // just ends, and the check on hands_played reports the failure.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         std::chrono::steady_clock::now() < until;) {
        state = report(kBullRoom, table);
        if (state.hands_played >= 5) {
            break;
        }
        std::this_thread::yield();
    }
    EXPECT_GE(state.hands_played, 5u);
    EXPECT_EQ(state.refused_moves, 0);
    // last_scores is optional, so it is asserted before it is dereferenced.
    ASSERT_TRUE(state.last_scores);
    std::int64_t sum = 0;
    for (std::int64_t score : *state.last_scores) {
        sum += score;
    }
    EXPECT_EQ(sum, 0);
}

} // namespace

namespace {

// Slow enough that a reconnect lands in the phase it left.
class BullReconnectTest : public devserver_test::RoomClientTest {};

TEST_F(BullReconnectTest, AReconnectMidRoundGetsItsPhasesRecordAndClockThenTheRoundsEnd) {
    auto a = std::make_unique<Player>(10001, "123456");
    log_on(*a, kBullRoom);
    ASSERT_TRUE(sit_down(*a));
    attach(*a);
    ASSERT_TRUE(a->client.send(MDM_GF_FRAME, SUB_GF_USER_READY));
    // The connection is dropped only after the round's reset, so the user leaves in mid-round and
    // not from an idle table.
    wait_packet(*a, MDM_GF_GAME, 8);
    a->client.close();

    auto back = std::make_unique<Player>(10001, "123456");
    log_on(*back, kBullRoom);
    EXPECT_EQ(find_packet(*back, MDM_GF_GAME, 8), -1) << "nothing of the game before the option";
    attach(*back);
    const long status = find_packet(*back, MDM_GF_FRAME, SUB_GF_GAME_STATUS);
    ASSERT_GE(status, 0);
    const long times = wait_packet(*back, MDM_GF_GAME, 15, {}, status);
    ASSERT_GE(times, 0);
    // The phase's own record comes next, of its exact length, then its clock.
    ASSERT_TRUE(
        back->client.pump_until([&] { return back->client.packets().size() > static_cast<std::size_t>(times) + 2; }));
    // The record and the clock are found by their place right after the times packet, so any
    // packet slipped in between fails the test. The wait above makes sure both have arrived.
    const ReceivedPacket& record = back->client.packets().at(static_cast<std::size_t>(times) + 1);
    ASSERT_EQ(record.main, MDM_GF_GAME);
    // Subs 12, 13 and 14 are the robbing, betting and arranging records. The test accepts
    // whichever phase the reconnect lands in, and sub - 12 indexes both tables: sub 13 means 31
    // bytes, status 0x66 and phase 1. The range check has to come before that indexing.
    const std::size_t lengths[] = {10, 31, 63};
    ASSERT_TRUE(record.sub >= 12 && record.sub <= 14) << record.sub;
    EXPECT_EQ(record.payload.size(), lengths[record.sub - 12]);
    EXPECT_EQ(record.payload[0], 1) << "chair 0 is in the round";
    // The frame's status is the phase's own: 101 robbing, 102 betting, 103 arranging (the allow-look option after it).
    const std::uint8_t phase_status[] = {0x65, 0x66, 0x67};
    EXPECT_EQ(back->client.packets()[static_cast<std::size_t>(status)].payload,
              (std::vector<std::uint8_t>{phase_status[record.sub - 12], 0x01}));
    const ReceivedPacket& clock = back->client.packets().at(static_cast<std::size_t>(times) + 2);
    EXPECT_EQ(clock.sub, 11);
    EXPECT_EQ(clock.payload.size(), 9u);
    EXPECT_EQ(clock.payload[1], record.sub - 12) << "the phase of the record";
    // Played by the table from its leaving, the round ends, and the chair is the player's still.
    const long end = wait_packet(*back, MDM_GF_GAME, 100, {}, times);
    ASSERT_GE(end, 0);
    wait_packet(*back, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, {0, 0, 0, 0, 1, 0, 0, 0}, end);
    EXPECT_EQ(report(kBullRoom, 0).chairs[0], 10001);
    EXPECT_EQ(report(kBullRoom, 0).refused_moves, 0);
}

} // namespace
