// The bull table's round through its public interface: moves out of turn or with a wrong claim refused and the
// state unchanged, the settlement of a stacked deal, default moves on time-out and leave, the reconnect records,
// late arrivals and replay from a seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "bull_fixture.h"
#include "devserver/games/bull/bull_wire.h"
#include "stacked_deck.h"

namespace bull_test {
namespace {

using devserver::games::bull::arrange_payload;
using devserver::games::bull::bet_payload;
using devserver::games::bull::rob_payload;
using Phase = BullTable::Phase;
namespace sub = devserver::games::bull::sub;

// Chair 0 bull-bull, chair 1 bull 9, chair 2 a bomb, chair 3 no bull; the rest of the deck after them.
std::vector<std::uint8_t> stacked_deck() {
    // The deal takes five cards in a row for each chair, chair 0 first. Chair 3 holds 3, 3, 5,
    // king and 9: the points total 30, but no three of them make ten, so it has no bull.
    return deck_starting_with({0x0D, 0x1D, 0x2D, 0x0A, 0x1A, 0x02, 0x13, 0x25, 0x04, 0x05,
                               0x07, 0x17, 0x27, 0x37, 0x01, 0x03, 0x33, 0x15, 0x3D, 0x09});
}

// The hands of the first round are known in advance, so the tests can state exact scores, modes
// and message bytes.
TableRules stacked_rules() {
    TableRules rules;
    rules.kind = 103;
    rules.base_point = 100; // bet base 8000: bets 1000, 2000, 4000, 8000
    rules.seed = 7;
    rules.stacked_wall = stacked_deck();
    return rules;
}

// The public state a move could change. A refused move must leave all of it equal.
struct Snapshot {
    Phase phase;
    int rob_turn;
    int banker;
    std::array<std::int64_t, 4> bets;
    std::array<bool, 4> arranged;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(BullTable& t) {
    return {
        t.phase(), t.rob_turn(), t.banker(), t.bets(), {t.arranged(0), t.arranged(1), t.arranged(2), t.arranged(3)}};
}

// Sends a move the rules refuse: one refusal, nothing sent, the state as it was.
void expect_refused(BullRun& run, int chair, std::uint16_t sub, const Bytes& payload, const char* what) {
    const Snapshot before = snapshot(run.table());
    const std::size_t sent = run.sent().size();
    const std::size_t refused = run.refusals().size();
    // send answers true for a refused move as well: the message was well formed and the table
    // dealt with it. The refusal itself shows only as an event, so a test that needs a move
    // accepted must also look at the refusals.
    EXPECT_TRUE(run.send(chair, sub, payload)) << what;
    EXPECT_EQ(run.refusals().size(), refused + 1) << what;
    EXPECT_EQ(run.sent().size(), sent) << what;
    EXPECT_TRUE(snapshot(run.table()) == before) << what;
}

TEST(BullTable, MovesOutOfTurnOrWithAWrongClaimAreRefusedAndTheStackedRoundSettles) {
    BullRun run(stacked_rules(), {false, false, false, false});
    // With no bots the round waits until all four chairs are ready, and then starts at once.
    for (int chair = 0; chair < 4; ++chair) {
        run.ready(chair);
    }
    run.collect();
    ASSERT_EQ(run.table().phase(), Phase::rob);
    ASSERT_EQ(run.table().rob_turn(), 0);
    EXPECT_EQ(run.view(2).times, (std::array<std::uint8_t, 14>{1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 7, 6, 5}));

    expect_refused(run, 1, sub::rob, rob_payload(1, true), "a rob out of turn");
    // It is chair 0's turn, so only the chair named in the payload is wrong: a player cannot move
    // for another.
    expect_refused(run, 0, sub::rob, rob_payload(1, true), "a rob for another chair");
    expect_refused(run, 1, sub::bet, bet_payload(1, 1000), "a bet in the rob phase");
    // A record of the wrong length is no client message: dropped with nothing refused or changed.
    const std::size_t sent = run.sent().size();
    EXPECT_FALSE(run.send(0, sub::rob, Bytes{0, 1, 0}));
    EXPECT_FALSE(run.send(0, sub::bet, Bytes(8)));
    EXPECT_EQ(run.sent().size(), sent);
    // The three are the refused moves above; the two records of the wrong length added none.
    EXPECT_TRUE(run.refusals().size() == 3u);

    ASSERT_TRUE(run.send(0, sub::rob, rob_payload(0, true)));
    ASSERT_EQ(run.table().phase(), Phase::bet);
    EXPECT_EQ(run.table().banker(), 0);
    EXPECT_EQ(run.table().bet_base(), 8000);

    expect_refused(run, 0, sub::bet, bet_payload(0, 1000), "a bet by the banker");
    expect_refused(run, 1, sub::bet, bet_payload(1, 999), "a bet that is no option");
    expect_refused(run, 1, sub::bet, bet_payload(1, 0), "a bet of nothing");
    ASSERT_TRUE(run.send(1, sub::bet, bet_payload(1, 1000)));
    // 2000 is a valid option, so only the bet already placed can be the reason.
    expect_refused(run, 1, sub::bet, bet_payload(1, 2000), "a second bet");
    ASSERT_TRUE(run.send(2, sub::bet, bet_payload(2, 2000)));
    // These are the very cards chair 1 is about to get, with the right claim, so only the phase
    // can be the reason.
    expect_refused(run,
                   1,
                   sub::arrangement,
                   arrange_payload(1, {0x02, 0x13, 0x25, 0x04, 0x05}, 9),
                   "an arrangement before the deal");
    // The banker does not bet, so this third bet is the last one owed and the deal follows within
    // the same call.
    ASSERT_TRUE(run.send(3, sub::bet, bet_payload(3, 8000)));
    ASSERT_EQ(run.table().phase(), Phase::arrange);
    EXPECT_EQ(run.view(1).own_cards, (Cards{0x02, 0x13, 0x25, 0x04, 0x05}));

    expect_refused(
        run, 1, sub::arrangement, arrange_payload(1, {0x02, 0x13, 0x25, 0x04, 0x06}, 9), "cards that were not dealt");
    expect_refused(run,
                   1,
                   sub::arrangement,
                   arrange_payload(1, {0x02, 0x13, 0x25, 0x04, 0x05}, 10),
                   "a claim of bull-bull for a bull 9");
    expect_refused(run,
                   3,
                   sub::arrangement,
                   arrange_payload(3, {0x03, 0x33, 0x15, 0x3D, 0x09}, 1),
                   "a claim of a bull for no bull");
    // The order differs from the deal, with the pair 4 and 5 in front for the 9: the table accepts
    // any order of the dealt cards.
    ASSERT_TRUE(run.send(1, sub::arrangement, arrange_payload(1, {0x04, 0x05, 0x02, 0x13, 0x25}, 9)));
    // The bomb arrives as the client's buttons send it without a pair: mode 0; the table knows better.
    ASSERT_TRUE(run.send(2, sub::arrangement, arrange_payload(2, {0x07, 0x17, 0x27, 0x37, 0x01}, 0)));
    ASSERT_TRUE(run.send(3, sub::arrangement, arrange_payload(3, {0x03, 0x33, 0x15, 0x3D, 0x09}, 0)));
    EXPECT_TRUE(run.of_sub(sub::arrangement).empty()) << "the showdown waits for everyone";
    ASSERT_TRUE(run.send(0, sub::arrangement, arrange_payload(0, {0x0D, 0x1D, 0x2D, 0x0A, 0x1A}, 10)));
    ASSERT_EQ(run.table().phase(), Phase::showdown);
    // Chair 2 claimed 0 and is shown with 11, so clients see the table's own classification and
    // not the claim.
    EXPECT_EQ(run.view(3).modes, (std::array<int, 4>{10, 9, 11, 0}));

    // No player owes a move at the showdown; the clock alone ends the round.
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 1; }));
    // Banker bull-bull x4: chair 1 loses 1000 x 4, the bomb wins 2000 x 7, no bull loses 8000 x 4.
    const std::array<std::int64_t, 4> want{4000 - 14000 + 32000, -4000, 14000, -32000};
    EXPECT_EQ(run.view(1).scores, want);
    const auto ended = std::find_if(run.events().begin(), run.events().end(), [](const TableEvent& e) {
        return e.kind == TableEvent::Kind::hand_ended;
    });
    ASSERT_NE(ended, run.events().end());
    // The event for the server must carry the same scores the clients were sent.
    EXPECT_TRUE(std::equal(want.begin(), want.end(), std::begin(ended->score_change)));
    EXPECT_FALSE(run.table().playing());
    // Three refusals in the rob phase, five in the bet phase and three in the arrangement.
    EXPECT_EQ(run.refusals().size(), 11u);
}

// The stacked round by the players' own moves: chair 0 robs, bets 1000, 2000 and 8000, everybody arranges.
void play_stacked_round(
    BullRun& run, const std::function<void()>& at_each_phase = [] {}) {
    // Needs a fresh run with four people in the chairs, since it waits for the first round to end.
    // The callback runs five times: in rob, bet, arrange and showdown, and once after the round. A
    // failed ASSERT leaves only this helper, and the caller goes on.
    for (int chair = 0; chair < 4; ++chair) {
        run.ready(chair);
    }
    run.collect();
    at_each_phase();
    ASSERT_TRUE(run.send(0, sub::rob, rob_payload(0, true)));
    at_each_phase();
    ASSERT_TRUE(run.send(1, sub::bet, bet_payload(1, 1000)));
    ASSERT_TRUE(run.send(2, sub::bet, bet_payload(2, 2000)));
    ASSERT_TRUE(run.send(3, sub::bet, bet_payload(3, 8000)));
    at_each_phase();
    ASSERT_TRUE(run.send(1, sub::arrangement, arrange_payload(1, {0x04, 0x05, 0x02, 0x13, 0x25}, 9)));
    ASSERT_TRUE(run.send(2, sub::arrangement, arrange_payload(2, {0x07, 0x17, 0x27, 0x37, 0x01}, 0)));
    ASSERT_TRUE(run.send(3, sub::arrangement, arrange_payload(3, {0x03, 0x33, 0x15, 0x3D, 0x09}, 0)));
    ASSERT_TRUE(run.send(0, sub::arrangement, arrange_payload(0, {0x0D, 0x1D, 0x2D, 0x0A, 0x1A}, 10)));
    at_each_phase();
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 1; }));
    at_each_phase();
    // Needed because the ASSERTs on send above also pass for a refused move.
    ASSERT_TRUE(run.refusals().empty()) << run.refusals().front().text;
}

TEST(BullTable, TheGameStatusIsThePhasesOwnAndZeroBetweenRounds) {
    BullRun run(stacked_rules(), {false, false, false, false});
    EXPECT_EQ(run.table().game_status(), 0);
    std::vector<std::pair<Phase, int>> seen;
    play_stacked_round(run, [&] { seen.emplace_back(run.table().phase(), run.table().game_status()); });
    // Arranging and showdown share one status, so the status alone does not tell the two phases
    // apart.
    const std::vector<std::pair<Phase, int>> want = {
        {Phase::rob, 101}, {Phase::bet, 102}, {Phase::arrange, 103}, {Phase::showdown, 103}, {Phase::idle, 0}};
    EXPECT_EQ(seen, want);
}

TEST(BullTable, ARoundInGoldCapsEachLossAtWhatTheSeatHeldWhenItStarted) {
    // Uncapped: the banker (chair 0) +22000, chair 1 -4000, chair 2 +14000, chair 3 -32000.
    struct Case {
        const char* what;
        bool friend_room;
        std::array<std::int64_t, 4> gold;
        std::array<std::int64_t, 4> scores;
    };
    // In the second case chair 3 pays 5000 instead of 32000 and chair 1 its 4000. With its own
    // 3000 the banker has 12000 for the 14000 owed to the bomb, so it pays 12000 and ends 3000
    // down.
    const Case cases[] = {
        {"everybody holds enough", false, {50000, 50000, 50000, 50000}, {22000, -4000, 14000, -32000}},
        {"chair 3 loses its 5000 only, and the banker, short of 14000, pays the bomb all it holds and won",
         false,
         {3000, 100000, 100000, 5000},
         {-3000, -4000, 12000, -5000}},
        {"a friend room's series counts points below zero", true, {0, 0, 0, 0}, {22000, -4000, 14000, -32000}},
    };
    for (const Case& c : cases) {
        TableRules rules = stacked_rules();
        rules.friend_room = c.friend_room;
        // A friend room is given a series of four games, so the one round played here does not end
        // it.
        rules.series_games = c.friend_room ? 4 : 0;
        BullRun run(rules, {false, false, false, false});
        for (int chair = 0; chair < 4; ++chair) {
            // Has to come before the round starts, as the cap uses the gold held at that moment.
            run.table().note_gold(chair, c.gold[static_cast<std::size_t>(chair)]);
        }
        // Gold told during the round counts from the next one.
        play_stacked_round(run, [&] { run.table().note_gold(3, 1); });
        // The callback told the table in each phase that chair 3 holds 1. Had that counted at
        // once, chair 3 would lose 1 at most instead of 32000 in the first case.
        EXPECT_EQ(run.view(2).scores, c.scores) << c.what;
    }
}

TEST(BullTable, ASeatThatTimesOutIsPlayedByItsDefaultMovesToTheRoundsEnd) {
    TableRules rules = stacked_rules();
    BullRun run(rules, {false, true, true, true});
    run.ready(0);
    run.collect();
    ASSERT_EQ(run.table().rob_turn(), 0);
    bool was_trustee = false;
    ASSERT_TRUE(run.run_until([&] {
        // Remembered as the run goes on, because the flag is gone again once the round is over.
        was_trustee = was_trustee || run.table().trustee(0);
        return run.rounds_ended() == 1;
    }));
    EXPECT_TRUE(was_trustee);
    EXPECT_FALSE(run.table().trustee(0)) << "a new round starts without it";
    EXPECT_TRUE(run.refusals().empty());
    const auto robs = run.of_sub(sub::rob);
    ASSERT_FALSE(robs.empty());
    EXPECT_EQ(robs.front().bytes, (Bytes{0, 2})) << "a time-out declines";
    // Who becomes banker after chair 0 declines is left open; if it is chair 0 itself, it has no
    // bet to check.
    if (run.table().banker() != 0) {
        const auto bets = run.of_sub(sub::bet);
        const auto own = std::find_if(bets.begin(), bets.end(), [](const Outgoing& m) { return m.bytes[0] == 0; });
        ASSERT_NE(own, bets.end());
        // The chair, then the amount in eight bytes, lowest first: 0x03E8 is 1000.
        EXPECT_EQ(own->bytes, (Bytes{0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0})) << "a time-out bets the lowest option";
    }
    EXPECT_EQ(run.view(0).modes[0], 10) << "and arranges the hand as the table does";
}

TEST(BullTable, ATimeOutPlaysOnlyTheSeatsThatOwedAMoveThen) {
    BullRun run(stacked_rules(), {false, false, false, true});
    for (int chair = 0; chair < 3; ++chair) {
        run.ready(chair);
    }
    run.collect();
    // Chair 0's rob clock runs out: it declines, and chair 1's turn gets its own clock.
    ASSERT_TRUE(run.run_until([&] { return run.table().rob_turn() != 0; }));
    EXPECT_TRUE(run.table().trustee(0));
    EXPECT_EQ(run.table().rob_turn(), 1);
    // Chair 1 owed nothing while chair 0's clock ran, so that time-out must not mark it.
    EXPECT_FALSE(run.table().trustee(1));
    ASSERT_TRUE(run.send(1, sub::rob, rob_payload(1, true)));
    // Chair 2's bet clock runs out after chair 0 bet: the deal follows, and nobody is arranged for.
    ASSERT_TRUE(run.send(0, sub::bet, bet_payload(0, 1000)));
    ASSERT_TRUE(run.run_until([&] { return run.table().phase() == Phase::arrange; }));
    // Chair 2 was the only one still owing a bet, so it alone is played for when the clock runs
    // out.
    EXPECT_TRUE(run.table().trustee(2));
    EXPECT_FALSE(run.table().trustee(1));
    EXPECT_FALSE(run.table().arranged(1)) << "the banker arranges in its own time";
    EXPECT_FALSE(run.table().trustee(3));
    EXPECT_FALSE(run.table().arranged(3)) << "the bot too";
    // This also covers chair 0's bet: send would answer true even if it were refused, so only the
    // empty list shows that a seat that has timed out may still move for itself.
    EXPECT_TRUE(run.refusals().empty());
}

TEST(BullTable, AReconnectGetsTheRecordOfItsPhaseAndALeaverIsPlayedThenFreed) {
    BullRun run(stacked_rules(), {false, false, true, true});
    run.ready(0);
    run.ready(1);
    run.collect();
    // Chair 0 declines so that chair 1 becomes banker, which leaves chair 0 a bet of its own to
    // find in the record.
    ASSERT_TRUE(run.send(0, sub::rob, rob_payload(0, false)));
    ASSERT_TRUE(run.send(1, sub::rob, rob_payload(1, true)));
    ASSERT_EQ(run.table().phase(), Phase::bet);
    ASSERT_TRUE(run.send(0, sub::bet, bet_payload(0, 2000)));

    auto replay = run.table().replay_for(0);
    auto relink = std::find_if(replay.begin(), replay.end(), [](const Outgoing& m) { return m.sub == 13; });
    ASSERT_NE(relink, replay.end());
    ASSERT_EQ(relink->bytes.size(), 31u);
    EXPECT_EQ(relink->bytes[6], 1) << "the banker";
    // Chair 0's bet in four bytes, lowest first: 0x07D0 is 2000. The record is narrower here than
    // the bet message, which uses eight.
    EXPECT_EQ(Bytes(relink->bytes.begin() + 7, relink->bytes.begin() + 11), (Bytes{0xD0, 0x07, 0, 0}));
    // The clock record comes last in the replay; the checks further down rely on that when they
    // read back().
    EXPECT_EQ(replay.back().sub, sub::power);
    EXPECT_EQ(replay.back().bytes[1], 1) << "the bet phase";

    ASSERT_TRUE(run.run_until([&] { return run.table().phase() == Phase::arrange; }));
    replay = run.table().replay_for(0);
    std::vector<Outgoing> records;
    std::copy_if(
        replay.begin(), replay.end(), std::back_inserter(records), [](const Outgoing& m) { return m.sub == 14; });
    // The replay holds two versions of the record, one for the returning chair and one for the
    // others, so that the cards do not reach the wrong client.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].to, Outgoing::To::chair);
    EXPECT_EQ(Bytes(records[0].bytes.begin() + 27, records[0].bytes.begin() + 32),
              (Bytes{0x0D, 0x1D, 0x2D, 0x0A, 0x1A}));
    // The next five bytes are chair 1's place. They are zero because nothing is shown before the
    // showdown.
    EXPECT_EQ(Bytes(records[0].bytes.begin() + 32, records[0].bytes.begin() + 37), Bytes(5, 0))
        << "nobody else's cards";
    EXPECT_EQ(records[1].to, Outgoing::To::others);
    // The others get 0x3E five times in chair 0's place instead of its cards.
    EXPECT_EQ(Bytes(records[1].bytes.begin() + 27, records[1].bytes.begin() + 32), Bytes(5, 0x3E));

    // A reconnect five seconds into the arrangement is shown the seconds left.
    const std::int64_t dealt_at = run.now();
    ASSERT_EQ(run.table().replay_for(0).back().bytes, (Bytes{1, 2, 0, 0, 0, 15, 0, 0, 0}));
    run.table().note_time(dealt_at + 5000);
    // The fourth byte from the end holds the seconds: 15 at the deal, 10 after 5000 ms. The test
    // tells the table the time directly and leaves the run's own clock at the deal.
    EXPECT_EQ(run.table().replay_for(0).back().bytes, (Bytes{1, 2, 0, 0, 0, 10, 0, 0, 0}));

    // Chair 0 leaves before arranging: the table plays it, and frees the chair after the round.
    run.table().leave(0);
    // Marked at once on leaving, without waiting for the clock to run out.
    EXPECT_TRUE(run.table().trustee(0));
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 1; }));
    EXPECT_TRUE(run.refusals().empty());
    EXPECT_TRUE(run.table().arranged(0) || !run.table().playing());
    // The hand of a player who left still counts as the bull-bull it is.
    EXPECT_EQ(run.view(1).modes[0], 10);
    run.table().seat(0, 5000, true); // free again: anyone may take it
    run.collect();
    // Taking the chair does not start a round by itself.
    EXPECT_FALSE(run.table().playing());
}

TEST(BullTable, ALateArrivalWaitsForTheNextRound) {
    BullRun run(stacked_rules(), {true, true, true, true}, {true, true, true, false});
    ASSERT_TRUE(run.run_until([&] { return run.table().phase() == Phase::bet; }));
    EXPECT_EQ(run.table().in_round(), (std::array<bool, 4>{true, true, true, false}));
    // Seated in the middle of the bet phase, after the players of this round were settled.
    run.table().seat(3, 2003, true);
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 1; }));
    EXPECT_EQ(run.view(3).own_cards, std::nullopt) << "no cards for a chair out of the round";
    EXPECT_EQ(run.view(3).deals, 1) << "but the deal to watch";
    // The scores still have a place for the chair, which neither pays nor gets.
    EXPECT_EQ((*run.view(3).scores)[3], 0);
    // The first round is over, so this stops at the start of the second.
    ASSERT_TRUE(run.run_until([&] { return run.table().playing(); }));
    EXPECT_EQ(run.table().in_round(), (std::array<bool, 4>{true, true, true, true}));
}

TEST(BullTable, ChatIsEchoedFromTheSendersOwnChairAndStrongWinsEarnGiftsAndMissions) {
    BullRun run(stacked_rules(), {true, false, true, true});
    // Chat works without a round: chair 1 is a person and has not said it is ready.
    ASSERT_TRUE(run.send(1, sub::emotion, Bytes{3, 0, 0, 0, 9, 0, 0, 0})); // claims chair 3
    ASSERT_TRUE(run.send(1, sub::phrase, Bytes{1, 0, 0, 0, 4, 0, 0, 0}));
    EXPECT_FALSE(run.send(1, sub::phrase, Bytes{1, 0, 0, 0, 4, 0, 0}));
    // There is no chair 7, so the message is turned away before its content matters.
    EXPECT_FALSE(run.send(7, sub::phrase, Bytes{1, 0, 0, 0, 4, 0, 0, 0}));
    ASSERT_EQ(run.of_sub(sub::emotion).size(), 1u);
    // The 3 the client claimed is replaced by 1, the chair that sent it, so nobody can speak for
    // another seat.
    EXPECT_EQ(run.of_sub(sub::emotion)[0].bytes, (Bytes{1, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(run.of_sub(sub::phrase)[0].bytes, (Bytes{1, 0, 0, 0, 4, 0, 0, 0}));

    run.ready(1);
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 1; }));
    // Only the person hears of its missions: {rounds won, bull-bull or better, rounds as banker}.
    const auto missions = run.of_sub(sub::missions);
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].to, Outgoing::To::chair);
    EXPECT_EQ(missions[0].chair, 1);
    const bool won = (*run.view(1).scores)[1] > 0;
    // The middle byte is 0 because chair 1 holds the bull 9, which is below bull-bull.
    EXPECT_EQ(
        missions[0].bytes,
        (Bytes{
            static_cast<std::uint8_t>(won ? 1 : 0), 0, static_cast<std::uint8_t>(run.table().banker() == 1 ? 1 : 0)}));
    // A bull-bull or better that wins gets its multiplier as a gift over the head.
    for (const Outgoing& gift : run.of_sub(sub::got_gift)) {
        ASSERT_EQ(gift.bytes.size(), 8u);
        const int chair = gift.bytes[0];
        EXPECT_GT((*run.view(0).scores)[static_cast<std::size_t>(chair)], 0);
        EXPECT_GE(run.view(0).modes[static_cast<std::size_t>(chair)], 10);
        // The gift's fifth byte is the multiplier of the winning hand: 4 for the bull-bull, 7 for
        // the bomb.
        EXPECT_EQ(gift.bytes[4], run.table().mode_times()[static_cast<std::size_t>(run.view(0).modes[chair])]);
    }
    // Chair 2's bomb beats the other three hands, so it wins whoever is banker, and a gift is
    // expected in this deal.
    const bool strong_win = (*run.view(0).scores)[0] > 0 || (*run.view(0).scores)[2] > 0;
    EXPECT_EQ(run.of_sub(sub::got_gift).empty(), !strong_win) << "chairs 0 and 2 hold bull-bull and a bomb";
}

TEST(BullTable, AFriendTablesSeriesEndsAfterItsGamesOrWhenDismissed) {
    const auto series_ends = [](const BullRun& run) {
        return std::count_if(run.events().begin(), run.events().end(), [](const TableEvent& e) {
            return e.kind == TableEvent::Kind::series_ended;
        });
    };
    TableRules rules = stacked_rules();
    rules.friend_room = true;
    rules.series_games = 2;
    BullRun run(rules);
    ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == 2; }));
    EXPECT_EQ(run.table().games_played(), 2);
    // Exactly one such event: the end of the first game must not raise it, and the second must not
    // raise it twice.
    EXPECT_EQ(series_ends(run), 1);
    run.ready(0);
    run.collect();
    // run_until answers false when nothing more is due, which here means that no new round was set
    // up.
    EXPECT_FALSE(run.run_until([&] { return run.table().playing(); })) << "a ready after the series starts nothing";

    BullRun dismissed(rules);
    ASSERT_TRUE(dismissed.run_until([&] { return dismissed.table().phase() == Phase::arrange; }));
    dismissed.table().dismiss(dismissed.now());
    // The dismissal came from outside run_until, so its messages and events have to be fetched
    // before the checks.
    dismissed.collect();
    EXPECT_FALSE(dismissed.table().playing());
    EXPECT_EQ(dismissed.rounds_ended(), 1) << "the round ends with nobody paying";
    EXPECT_EQ(series_ends(dismissed), 1);
    // No clock may be left running, or a dismissed table would go on by itself.
    EXPECT_FALSE(dismissed.table().next_due_ms());
}

TEST(BullTable, TheSameSeedReplaysTheSameRoundsAndAnotherDealsOthers) {
    const auto play = [](std::uint64_t seed) {
        TableRules rules;
        rules.kind = 103;
        rules.seed = seed;
        // No stacked wall is set, so the deals come from the seed.
        BullRun run(rules);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the messages.
        EXPECT_TRUE(run.run_until([&] { return run.rounds_ended() == 3; }));
        std::vector<Bytes> messages;
        for (const Outgoing& m : run.sent()) {
            Bytes line = m.bytes;
            // The payload alone does not say which message it is or which chair it concerns; with
            // both in front, two runs match only if kind, chair, content and order all agree.
            line.insert(line.begin(), {static_cast<std::uint8_t>(m.sub), static_cast<std::uint8_t>(m.chair)});
            messages.push_back(line);
        }
        return messages;
    };
    const auto first = play(42);
    EXPECT_EQ(first, play(42));
    EXPECT_NE(first, play(43));
}

} // namespace
} // namespace bull_test
