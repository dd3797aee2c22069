// Many bot-only hands: no bot move is refused, every hand ends in a win or a draw, and what each chair's client
// was told matches the table after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "mahjong_fixture.h"

namespace mahjong_test {
namespace {

// Each of the four viewers is checked against all four chairs, so sixteen pairs are compared per
// call. A failed ASSERT leaves only this function, not the test that called it, so a caller that
// must stop has to ask HasFatalFailure itself.
void expect_views_match(TableRun& run, const char* when) {
    MahjongTable& table = run.table();
    for (int viewer = 0; viewer < 4; ++viewer) {
        const ChairView& view = run.view(viewer);
        ASSERT_EQ(view.wall_left, table.wall_left()) << when << " viewer " << viewer;
        for (int chair = 0; chair < 4; ++chair) {
            const auto& tiles = table.tiles(chair);
            ASSERT_EQ(view.hand_count[static_cast<std::size_t>(chair)], static_cast<int>(tiles.concealed.size()))
                << when << " viewer " << viewer << " chair " << chair;
            ASSERT_EQ(view.discards[static_cast<std::size_t>(chair)], table.discards(chair)) << when;
            ASSERT_EQ(view.flowers[static_cast<std::size_t>(chair)], tiles.flowers) << when;
            const auto& melds = view.melds[static_cast<std::size_t>(chair)];
            ASSERT_EQ(melds.size(), tiles.melds.size()) << when;
            for (std::size_t m = 0; m < melds.size(); ++m) {
                // Only the first 10 bytes of the table's meld are compared, as raw memory, so the
                // order and size of its leading fields have to stay equal to the record the client
                // was sent.
                ASSERT_EQ(std::memcmp(melds[m].data(), &tiles.melds[m], 10), 0) << when;
            }
        }
        // The order of tiles within a hand is not part of the check. Both sides are sorted as
        // copies, which leaves the view and the table as they were.
        Tiles own = view.own_hand;
        Tiles held = table.tiles(viewer).concealed;
        std::sort(own.begin(), own.end());
        std::sort(held.begin(), held.end());
        ASSERT_EQ(own, held) << when << " viewer " << viewer;
    }
}

struct SoakCase {
    std::uint64_t seed;
    bool wild;
    int hands;
};

class MahjongSoak : public testing::TestWithParam<SoakCase> {};

TEST_P(MahjongSoak, BotsPlayWholeHandsThatEveryClientFollows) {
    const SoakCase c = GetParam();
    TableRules rules;
    rules.seed = c.seed;
    rules.base_point = 5;
    MahjongOptions options;
    options.flipped_is_wild = c.wild;
    TableRun run(rules, options);
    int wins = 0;
    int draws = 0;
    for (int hand = 0; hand < c.hands; ++hand) {
        // The list of sent messages keeps growing over the whole run. Remembering its length here
        // confines the scan below to this hand's messages.
        const std::size_t from = run.sent().size();
        bool steps_ok = true;
        // The predicate stops the run once the count of ended hands passes this index (hand 0 is
        // over when the count reaches 1), or at the first mismatch, so one broken view does not
        // fail again on every later step.
        ASSERT_TRUE(run.run_until([&] {
            if (run.table().playing()) {
                expect_views_match(run, "mid-hand");
                steps_ok = steps_ok && !testing::Test::HasFatalFailure();
            }
            return run.hands_ended() > hand || !steps_ok;
        })) << "hand "
            << hand << " never ended";
        ASSERT_TRUE(steps_ok);
        expect_views_match(run, "hand end");
        // Every hand ends in one hand-end record: a win (one positive chong) or a draw (the draw flag).
        int ends = 0;
        for (std::size_t i = from; i < run.sent().size(); ++i) {
            const Outgoing& m = run.sent()[i];
            if (m.sub != 2) {
                continue;
            }
            ++ends;
            ASSERT_EQ(m.bytes.size(), 104u);
            const bool drawn = m.bytes[103] != 0;
            int positive = 0;
            std::int64_t sum = 0;
            for (int chair = 0; chair < 4; ++chair) {
                // The record holds four 8-byte scores from offset 0 and four 4-byte chong values
                // from offset 80, with the draw flag in byte 103. For chair 3 that means the score
                // at 24 and the chong at 92. memcpy reads them without needing the buffer to be
                // aligned.
                std::int32_t chong;
                std::int64_t score;
                std::memcpy(&chong, m.bytes.data() + 80 + 4 * chair, 4);
                std::memcpy(&score, m.bytes.data() + 8 * chair, 8);
                positive += chong > 0 ? 1 : 0;
                sum += score;
            }
            EXPECT_EQ(sum, 0);
            EXPECT_EQ(drawn ? 0 : 1, positive);
            drawn ? ++draws : ++wins;
            if (drawn) {
                EXPECT_EQ(run.table().wall_left(), 0);
            }
        }
        EXPECT_EQ(ends, 1);
    }
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(run.refusals().empty()) << run.refusals().front().text;
    EXPECT_GT(wins, 0);
    if (!c.wild) {
        EXPECT_GT(draws, 0) << "without the wild tile some walls run out";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MahjongSoak,
                         testing::Values(SoakCase{1, true, 100}, SoakCase{2, true, 100}, SoakCase{3, true, 100},
                                         SoakCase{4, false, 100}, SoakCase{5, false, 100}));

// Bots with little gold in a gold room, told their gold before every hand as the room tells it: every hand sums
// to zero and nobody loses more than it held, so nobody's gold goes below zero.
TEST(MahjongGoldSoak, EveryGoldHandSumsToZeroAndNoChairLosesMoreThanItHeld) {
    TableRules rules;
    rules.seed = 29;
    rules.base_point = 10;
    TableRun run(rules);
    // The test keeps its own ledger of gold. It is updated from the scores sent and handed back to
    // the table before the next hand, so both sides start each hand from the same amounts.
    std::array<std::int64_t, 4> gold = {40, 90, 15, 300};
    for (int chair = 0; chair < 4; ++chair) {
        run.table().note_gold(chair, gold[static_cast<std::size_t>(chair)]);
    }
    int capped_hands = 0;
    for (int hand = 0; hand < 300; ++hand) {
        const std::size_t from = run.sent().size();
        ASSERT_TRUE(run.run_hand()) << "hand " << hand << " never ended";
        const Outgoing* end = nullptr;
        for (std::size_t i = from; i < run.sent().size(); ++i) {
            // The last hand-end record wins. The pointer refers into the list of sent messages, so
            // it must not be used after another hand has added to that list.
            end = run.sent()[i].sub == 2 ? &run.sent()[i] : end;
        }
        ASSERT_NE(end, nullptr);
        ASSERT_EQ(end->bytes.size(), 104u);
        std::int64_t sum = 0;
        bool capped = false;
        for (std::size_t chair = 0; chair < 4; ++chair) {
            std::int64_t score;
            std::int32_t chong;
            std::memcpy(&score, end->bytes.data() + 8 * chair, 8);
            std::memcpy(&chong, end->bytes.data() + 80 + 4 * chair, 4);
            sum += score;
            ASSERT_GE(score, -gold[chair]) << "hand " << hand << " chair " << chair;
            // A capped chair has no chong and loses exactly what it held: with 15 gold, a score of
            // -15 counts. A chair with 0 gold is left out, since its score of 0 would match as
            // well. This has to be judged before the ledger changes on the next line.
            capped = capped || (chong == 0 && gold[chair] > 0 && score == -gold[chair]);
            gold[chair] += score;
        }
        ASSERT_EQ(sum, 0) << "hand " << hand;
        capped_hands += capped ? 1 : 0;
        for (int chair = 0; chair < 4; ++chair) {
            run.table().note_gold(chair, gold[static_cast<std::size_t>(chair)]);
        }
    }
    EXPECT_TRUE(run.refusals().empty());
    // Without at least one capped loss in the 300 hands, the lower bound checked above would never
    // have been put to the test.
    EXPECT_GT(capped_hands, 0) << "no hand met a loser short of gold";
}

} // namespace
} // namespace mahjong_test
