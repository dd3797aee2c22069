// Many bot-only rounds: no bot move is refused, every round settles to zero, and what each chair's client was told
// matches the table after every step.
#include <gtest/gtest.h>

#include <numeric>

#include "bull_fixture.h"

namespace bull_test {
namespace {

using Phase = BullTable::Phase;

// Drives tables of bots by the clock alone and checks them from outside. BullRun collects the
// messages of each step before the test's condition runs, so this helper can compare each chair's
// model with the table at once, as far as the current phase has told it anything. The first soak
// repeats that over several seeds and seatings. The second keeps its own gold ledger, tells the
// table the new totals between rounds and holds robs and losses against it.
void expect_views_match(BullRun& run, const char* when) {
    BullTable& table = run.table();
    if (!table.playing()) {
        return;
    }
    // Empty chairs are compared as well: a chair outside the round must follow the same public
    // state, only without cards of its own.
    for (int viewer = 0; viewer < 4; ++viewer) {
        const ChairView& view = run.view(viewer);
        ASSERT_EQ(view.bad_lengths, 0) << when;
        ASSERT_EQ(view.in_round, table.in_round()) << when << " viewer " << viewer;
        ASSERT_EQ(view.times, table.mode_times()) << when;
        if (table.phase() == Phase::rob) {
            ASSERT_EQ(view.phase, 0) << when;
            ASSERT_EQ(view.power_chair, table.rob_turn()) << when;
            // Banker and bets are compared only once the robbing is over.
            continue;
        }
        ASSERT_EQ(view.banker, table.banker()) << when << " viewer " << viewer;
        ASSERT_EQ(view.bet_base, table.bet_base()) << when;
        ASSERT_EQ(view.bets, table.bets()) << when << " viewer " << viewer;
        // The cards go out when the last bet is in, so the count of one deal holds only from the
        // next phase on.
        if (table.phase() == Phase::bet) {
            continue;
        }
        ASSERT_EQ(view.deals, 1) << when << " viewer " << viewer;
        const bool plays = table.in_round()[static_cast<std::size_t>(viewer)];
        ASSERT_EQ(view.own_cards.has_value(), plays) << when;
        if (plays) {
            ASSERT_EQ(*view.own_cards, table.dealt(viewer)) << when << " viewer " << viewer;
        }
        for (int chair = 0; chair < 4; ++chair) {
            const auto c = static_cast<std::size_t>(chair);
            // The flags belong to the arrange phase: at the showdown a client must have dropped
            // them, whatever the table still answers.
            ASSERT_EQ(view.arranged[c], table.arranged(chair) && table.phase() == Phase::arrange) << when;
            if (table.phase() == Phase::showdown && table.in_round()[c]) {
                // Compared in the order the classified hand shows, pair first for a bull, not in
                // the order dealt.
                ASSERT_EQ(view.shown[c], table.hand(chair).cards) << when;
                ASSERT_EQ(view.modes[c], table.hand(chair).mode) << when;
            }
        }
    }
}

struct SoakCase {
    std::uint64_t seed;
    std::array<bool, 4> seated;
    int rounds;
};

class BullSoak : public testing::TestWithParam<SoakCase> {};

TEST_P(BullSoak, BotsPlayWholeRoundsThatEveryClientFollows) {
    const SoakCase c = GetParam();
    TableRules rules;
    rules.kind = 103;
    rules.seed = c.seed;
    rules.base_point = 10;
    BullRun run(rules, {true, true, true, true}, c.seated);
    std::array<int, 14> modes_seen{};
    int robbed = 0;
    for (int round = 0; round < c.rounds; ++round) {
        bool steps_ok = true;
        ASSERT_TRUE(run.run_until([&] {
            expect_views_match(run, "during a round");
            // A failed ASSERT in the helper returns from the helper only, so the failure is picked
            // up here; the condition then turns true to stop the run and the test ends below.
            steps_ok = steps_ok && !testing::Test::HasFatalFailure();
            if (run.table().phase() == Phase::showdown) {
                for (int chair = 0; chair < 4; ++chair) {
                    if (run.table().in_round()[static_cast<std::size_t>(chair)]) {
                        // A showdown that lasts several steps counts its hands several times; only
                        // whether a mode came up at all is used.
                        ++modes_seen[static_cast<std::size_t>(run.table().hand(chair).mode)];
                    }
                }
            }
            return !steps_ok || run.rounds_ended() == round + 1;
        }));
        ASSERT_TRUE(steps_ok);
        const ChairView& view = run.view(0);
        ASSERT_TRUE(view.scores.has_value());
        // The 64-bit start value makes accumulate add in 64 bits.
        EXPECT_EQ(std::accumulate(view.scores->begin(), view.scores->end(), std::int64_t{0}), 0);
        for (const Outgoing& rob : run.of_sub(6)) {
            // The second byte is 1 for a rob and 2 for a decline. Only a total above zero is asked
            // for, so counting a rob twice does not matter.
            robbed += rob.bytes[1] == 1 ? 1 : 0;
        }
    }
    // The text after << is evaluated only on failure, when there is a refusal for front() to
    // return.
    EXPECT_TRUE(run.refusals().empty()) << run.refusals().front().text;
    EXPECT_GT(robbed, 0);
    EXPECT_GT(std::count_if(modes_seen.begin(), modes_seen.end(), [](int n) { return n > 0; }), 8);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BullSoak,
                         testing::Values(SoakCase{1, {true, true, true, true}, 300},
                                         SoakCase{2, {true, true, true, true}, 300},
                                         SoakCase{3, {true, false, true, true}, 200},
                                         SoakCase{4, {false, true, false, true}, 200}));

// Bots playing for gold as the room keeps it: told before every round, changed by every result. No round takes
// more from a chair than it held, every round sums to zero, and a bot robs only when it could pay the worst round.
TEST(BullGoldSoak, BotsNeverLoseMoreThanTheyHoldAndRobOnlyWhatTheyCanPay) {
    TableRules rules;
    rules.kind = 103;
    rules.seed = 11;
    rules.base_point = 10; // bets 100 to 800; the worst round of a banker against three: 3 x 800 x 7
    constexpr std::int64_t kWorstBank = 3 * 800 * 7;
    // The worst bank costs 16800, so at the start only chairs 0 and 1 may rob. A single loss of
    // 800 x 7 = 5600 is more than chair 2 or 3 holds, which brings the cap into play.
    std::array<std::int64_t, 4> gold = {40000, 20000, 3000, 900};
    BullRun run(rules);
    for (int chair = 0; chair < 4; ++chair) {
        run.table().note_gold(chair, gold[static_cast<std::size_t>(chair)]);
    }
    int robbed = 0;
    int capped_rounds = 0;
    for (int round = 0; round < 300; ++round) {
        // Marks where this round's messages begin: a rob must be held against the gold its chair
        // had in that round.
        const std::size_t sent_before = run.sent().size();
        ASSERT_TRUE(run.run_until([&] { return run.rounds_ended() == round + 1; }));
        for (std::size_t i = sent_before; i < run.sent().size(); ++i) {
            const Outgoing& message = run.sent()[i];
            if (message.sub == 6 && message.bytes[1] == 1) {
                ++robbed;
                // The ledger still holds the totals from before the round, as the results are
                // added further down.
                EXPECT_GE(gold[message.bytes[0]], kWorstBank) << "round " << round;
            }
        }
        const std::array<std::int64_t, 4> scores = *run.view(0).scores;
        EXPECT_EQ(std::accumulate(scores.begin(), scores.end(), std::int64_t{0}), 0) << "round " << round;
        for (std::size_t chair = 0; chair < 4; ++chair) {
            ASSERT_GE(gold[chair] + scores[chair], 0) << "round " << round << " chair " << chair;
            // Counts chairs whose loss left exactly nothing; the second condition skips a chair
            // that had no gold and lost none.
            capped_rounds += gold[chair] + scores[chair] == 0 && scores[chair] < 0 ? 1 : 0;
            gold[chair] += scores[chair];
            // Told between rounds, after the sum is updated, so that the next round is capped at
            // the new total.
            run.table().note_gold(static_cast<int>(chair), gold[chair]);
        }
    }
    EXPECT_TRUE(run.refusals().empty()) << run.refusals().front().text;
    EXPECT_GT(robbed, 0);
    EXPECT_GT(capped_rounds, 0) << "some loss met a seat's whole gold";
}

} // namespace
} // namespace bull_test
