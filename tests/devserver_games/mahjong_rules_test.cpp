// The rules the table decides, each from a stacked wall and four people whose moves the case makes.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "mahjong_fixture.h"

namespace mahjong_test {
namespace {

// Banker 0 discards 0x15 first. Chair 3 (next in turn) may chow it three ways, chair 2 may pung it (and holds
// 0x16 0x17, a chow shape it may not use), chair 1 wins on it.
const std::array<Tiles, 4> kClaimHands = {
    Tiles{0x15, 0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x24, 0x24, 0x29, 0x31},
    Tiles{0x11, 0x12, 0x13, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x41, 0x41, 0x41, 0x15},
    Tiles{0x15, 0x15, 0x16, 0x17, 0x37, 0x37, 0x37, 0x38, 0x38, 0x38, 0x39, 0x42, 0x43},
    Tiles{0x13, 0x14, 0x16, 0x17, 0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x28, 0x28, 0x28},
};

// With base 5 a self-drawn win of 5 chong costs each loser 25, and a win of 1 chong on a discard
// costs the discarder 3 x 1 x 5 = 15. The amounts expected below depend on it.
TableRules gold_room() {
    TableRules rules;
    rules.base_point = 5;
    rules.seed = 11;
    return rules;
}

// The flipped tile defaults to 0x44 and is not wild, so it completes no hand and adds nothing to a
// score.
MahjongOptions stacked(const std::array<Tiles, 4>& hands, const Tiles& draws = {}, const Tiles& back = {0x44}) {
    MahjongOptions options;
    options.flipped_is_wild = false;
    options.stacked_wall = stacked_wall(hands, draws, back);
    return options;
}

constexpr std::array<bool, 4> kPeople = {false, false, false, false};

// Four people at a dealt table, the banker holding its first offer.
struct DealtTable {
    explicit DealtTable(const std::array<Tiles, 4>& hands, TableRules rules = gold_room(), const Tiles& draws = {})
        : run(rules, stacked(hands, draws), kPeople) {
        run.ready_all();
        // EXPECT, because a constructor can't use the fatal form. If no offer came, the case still
        // runs and would then read an empty one.
        EXPECT_TRUE(run.run_until([&] { return run.view(0).offers > 0; }));
    }
    TableRun run;
};

// Builds the 30 bytes of an offer without kongs: the discard flag, the mask, four 0xFF for absent
// kong tiles and zeros from the kong count on. So offer_bytes(0, 0x08) begins 00 08 00 00 00 FF FF
// FF FF 00.
std::vector<std::uint8_t> offer_bytes(std::uint8_t may_discard, std::uint32_t mask) {
    std::vector<std::uint8_t> bytes(30, 0);
    bytes[0] = may_discard;
    std::memcpy(bytes.data() + 1, &mask, 4);
    std::fill(bytes.begin() + 5, bytes.begin() + 9, 0xFF);
    return bytes;
}

TEST(MahjongOffers, ClaimOffersFollowTheSeatsAndTheirWireBytes) {
    DealtTable t(kClaimHands);
    // The banker's own turn: may discard, nothing more.
    EXPECT_EQ(*t.run.view(0).offer, offer_bytes(1, 0));
    ASSERT_TRUE(t.run.send(0, 51, play(0x15)));
    // Chow only for the next chair (3), all three shapes; pung for 2 although it holds a chow shape; win for 1.
    const std::vector<std::uint8_t> chow_all = {0x00, 0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                                                0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
                                                0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    EXPECT_EQ(*t.run.view(3).offer, chow_all);
    // Chair 2 holds 0x16 and 0x17, yet its mask is 0x08 alone; a chow bit here would mean that the
    // seat order was ignored.
    EXPECT_EQ(*t.run.view(2).offer, offer_bytes(0, 0x08));
    EXPECT_EQ(*t.run.view(1).offer, offer_bytes(0, 0x80));
    EXPECT_TRUE(t.run.refusals().empty());
}

// The order of the answers is part of a case, since a stronger claim must win whether it comes
// first or last. With no taker the operation isn't looked at.
struct PriorityCase {
    const char* name;
    // Answers in the order sent: chair, mask.
    std::vector<std::pair<int, std::uint32_t>> answers;
    int taker; // -1 nobody
    std::uint32_t operation;
};

class MahjongClaimPriority : public testing::TestWithParam<PriorityCase> {};

TEST_P(MahjongClaimPriority, TheStrongestClaimTakesTheDiscard) {
    const PriorityCase& c = GetParam();
    DealtTable t(kClaimHands);
    ASSERT_TRUE(t.run.send(0, 51, play(0x15)));
    for (const auto& [chair, mask] : c.answers) {
        // Weaker claims are sent even after a stronger one, and they too must be accepted without
        // a refusal.
        ASSERT_TRUE(t.run.send(chair, 52, answer(mask, 0x15)));
    }
    EXPECT_TRUE(t.run.refusals().empty());
    const auto operations = t.run.of_sub(49);
    if (c.taker < 0) {
        EXPECT_TRUE(operations.empty());
        // Chair 3 has already had one offer, the chow, so its second is its own turn after a draw.
        // The discard then stays with the banker.
        ASSERT_TRUE(t.run.run_until([&] { return t.run.view(3).offers > 1; }));
        EXPECT_EQ(t.run.table().discards(0), Tiles{0x15});
        EXPECT_EQ(t.run.table().turn(), 3);
        return;
    }
    ASSERT_EQ(operations.size(), 1u);
    const std::vector<std::uint8_t> expected = {
        static_cast<std::uint8_t>(c.taker), static_cast<std::uint8_t>(c.operation), 0, 0, 0, 0x15};
    EXPECT_EQ(operations[0].bytes, expected);
    // A win ends the hand, so there is no new meld and no next turn to look at.
    if (c.operation == 0x80) {
        EXPECT_FALSE(t.run.table().playing());
        return;
    }
    const auto& melds = t.run.table().tiles(c.taker).melds;
    ASSERT_EQ(melds.size(), 1u);
    EXPECT_EQ(melds[0].cbProvideChair, 0);
    EXPECT_EQ(t.run.table().turn(), c.taker);
    // 0x02 takes the discard as the middle tile: 0x14 and 0x16 come from the hand around 0x15.
    if (c.operation == 0x02) {
        EXPECT_EQ(melds[0].dwComboType, 2u);
        EXPECT_EQ(Tiles(melds[0].cbMahs, melds[0].cbMahs + 3), (Tiles{0x14, 0x15, 0x16}));
    }
    // The taker discards next, without a draw.
    EXPECT_EQ(t.run.view(c.taker).offer->at(0), 1);
    // Two tiles leave the hand of 13 for either a pung or a chow, and the third comes from the
    // discard: 13 - 2 = 11.
    EXPECT_EQ(t.run.table().tiles(c.taker).concealed.size(), 11u);
}

// Each case answers for all three claiming chairs, so the window closes by the answers and no
// clock has to run out.
INSTANTIATE_TEST_SUITE_P(
    Cases, MahjongClaimPriority,
    testing::Values(PriorityCase{"win_beats_pung_and_chow", {{3, 0x1}, {2, 0x8}, {1, 0x80}}, 1, 0x80},
                    PriorityCase{"win_answered_first", {{1, 0x80}, {2, 0x8}, {3, 0x4}}, 1, 0x80},
                    PriorityCase{"pung_beats_chow", {{3, 0x1}, {2, 0x8}, {1, 0}}, 2, 0x08},
                    PriorityCase{"chow_in_the_middle", {{2, 0}, {1, 0}, {3, 0x2}}, 3, 0x02},
                    PriorityCase{"all_pass", {{3, 0}, {2, 0}, {1, 0}}, -1, 0}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

// The sub 2 record opens with one signed 64-bit score for each chair, so chair 3's lies in bytes
// 24 to 31.
std::int64_t score_of(const Outgoing& end, int chair) {
    std::int64_t score;
    std::memcpy(&score, end.bytes.data() + 8 * chair, 8);
    return score;
}

TEST(MahjongScoring, AWinOnADiscardIsPaidThreefoldByTheDiscarder) {
    DealtTable t(kClaimHands);
    t.run.send(0, 51, play(0x15));
    t.run.send(3, 52, answer(0, 0x15));
    t.run.send(2, 52, answer(0, 0x15));
    t.run.send(1, 52, answer(0x80, 0x15));
    const auto ends = t.run.of_sub(2);
    ASSERT_EQ(ends.size(), 1u);
    // Chair 1 (north) wins a plain hand: 1 chong; the discarder pays 3 x 1 x base 5 and carries the flag.
    std::vector<std::uint8_t> expected(104, 0);
    const std::int64_t minus15 = -15;
    const std::int64_t plus15 = 15;
    std::memcpy(expected.data() + 0, &minus15, 8);
    std::memcpy(expected.data() + 8, &plus15, 8);
    expected[40] = 0x01; // fan mask of chair 1: 胡
    expected[84] = 0x01; // chong of chair 1
    expected[96] = 0x01; // the discarder's flag
    EXPECT_EQ(ends[0].bytes, expected);
    // The win announcements precede the hand end, all hands shown just before it.
    const auto won = t.run.of_sub(64);
    ASSERT_EQ(won.size(), 1u);
    // The first byte is the discarder and the second the winner; on a self-drawn win the first is
    // 0xFF.
    EXPECT_EQ(won[0].bytes, (std::vector<std::uint8_t>{0, 1, 0, 0}));
    const auto winning = t.run.of_sub(65);
    ASSERT_EQ(winning.size(), 1u);
    EXPECT_EQ(winning[0].bytes[13], 0x15); // the winning tile last
    EXPECT_EQ(winning[0].bytes[14], 14);
    EXPECT_EQ(winning[0].bytes[15], 1);
    const auto gifts = t.run.of_sub(72);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].bytes, (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(t.run.events().back().kind, TableEvent::Kind::hand_ended);
    EXPECT_EQ(t.run.events().back().score_change[0], -15);
    EXPECT_EQ(t.run.events().back().score_change[1], 15);
    // A win by another chair passes the deal on in turn order.
    EXPECT_EQ(t.run.table().banker(), 3);
}

// A client that comes back finds the discard where it lies: enlarged in the middle while its claim window is open,
// among its discarder's discards once nobody took it.
TEST(MahjongReplay, TheDiscardIsReplayedAsPlayedInItsClaimWindowAndAsADiscardAfterIt) {
    DealtTable t(kClaimHands);
    t.run.send(0, 51, play(0x15));
    // Picks the payloads of one sub in replay order, so the four sub 44 records can be read by
    // chair, the banker's first.
    const auto subs_of = [](const std::vector<Outgoing>& replay, std::uint16_t sub) {
        std::vector<std::vector<std::uint8_t>> out;
        for (const Outgoing& m : replay) {
            if (m.sub == sub) out.push_back(m.bytes);
        }
        return out;
    };
    auto replay = t.run.table().replay_for(2);
    EXPECT_EQ(subs_of(replay, 51), (std::vector<std::vector<std::uint8_t>>{{0x00, 0x15}}));
    auto discards = subs_of(replay, 44);
    ASSERT_EQ(discards.size(), 4u);
    // Thirty places for tiles, then a two-byte count, which is why the length is read at 30 and
    // 31.
    ASSERT_EQ(discards[0].size(), 32u);
    EXPECT_EQ(discards[0][30], 0) << "not yet among the banker's discards";
    EXPECT_EQ(discards[0][31], 0);

    for (int chair : {3, 2, 1}) {
        t.run.send(chair, 52, answer(0, 0x15));
    }
    ASSERT_TRUE(t.run.run_until([&] { return t.run.table().turn() == 3; }));
    // The replay is built anew from the table as it stands; the one fetched earlier still shows
    // the open claim window.
    replay = t.run.table().replay_for(2);
    EXPECT_TRUE(subs_of(replay, 51).empty()) << "no tile stands enlarged between turns";
    discards = subs_of(replay, 44);
    ASSERT_EQ(discards.size(), 4u);
    EXPECT_EQ(discards[0][0], 0x15);
    EXPECT_EQ(discards[0][30], 1);
    EXPECT_EQ(discards[0][31], 0);
}

// The banker is dealt a winning hand: 0x45 triplet (red dragon, 2 chong) and its own east wind triplet (2 chong).
const std::array<Tiles, 4> kBankerWins = {
    Tiles{0x11, 0x12, 0x13, 0x24, 0x25, 0x26, 0x41, 0x41, 0x41, 0x45, 0x45, 0x45, 0x37, 0x37},
    Tiles{0x14, 0x14, 0x14, 0x15, 0x15, 0x15, 0x16, 0x16, 0x16, 0x17, 0x17, 0x17, 0x18},
    Tiles{0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x27, 0x27, 0x27, 0x28},
    Tiles{0x31, 0x31, 0x31, 0x32, 0x32, 0x32, 0x33, 0x33, 0x33, 0x34, 0x34, 0x34, 0x35},
};

TEST(MahjongScoring, ASelfDrawnWinIsPaidByEachOtherChairAndKeepsTheDeal) {
    DealtTable t(kBankerWins);
    ASSERT_EQ(t.run.view(0).offer->at(1) & 0x80, 0x80);
    // There is no discard to name on a self-drawn win, so the tile is 0xFF.
    ASSERT_TRUE(t.run.send(0, 52, answer(0x80, 0xFF)));
    const auto ends = t.run.of_sub(2);
    ASSERT_EQ(ends.size(), 1u);
    const std::uint64_t mask = 0x1 | 0x2 | 0x200000 | 0x800000;
    std::uint64_t sent_mask;
    std::memcpy(&sent_mask, ends[0].bytes.data() + 32, 8);
    EXPECT_EQ(sent_mask, mask);
    // 5 chong x base 5 is 25 from each of the three others, so the winner gets 75.
    EXPECT_EQ(ends[0].bytes[80], 5); // 1 + 2 + 2 chong
    for (int chair = 1; chair < 4; ++chair) {
        EXPECT_EQ(score_of(ends[0], chair), -25);
        EXPECT_EQ(ends[0].bytes[96 + chair], 0) << "no lose flag on a self-drawn win";
    }
    EXPECT_EQ(score_of(ends[0], 0), 75);
    EXPECT_EQ(t.run.of_sub(64)[0].bytes, (std::vector<std::uint8_t>{0xFF, 0, 0, 0}));
    EXPECT_EQ(t.run.table().banker(), 0);
}

// What each chair holds as the hand starts (none: the room told nothing), and the hand's scores on the wire.
struct GoldCase {
    const char* what;
    bool self_drawn; // the banker wins kBankerWins self-drawn; else chair 1 wins on the banker's 0x15
    bool friend_room;
    // An empty entry means that note_gold isn't called for that chair, which differs from telling
    // it 0: an untold loser pays in full, a loser told 0 pays nothing.
    std::array<std::optional<std::int64_t>, 4> gold;
    std::array<std::int64_t, 4> scores;
};

TEST(MahjongScoring, AGoldRoomCapsEachLossAtTheLosersGoldAndTheHandStillSumsToZero) {
    constexpr std::int64_t kRich = 1000000;
    // Each loss is cut to what the loser holds, and the winner gets the sum of what is really
    // paid: with 10 at chair 2, 25 + 10 + 25 = 60. Gold below zero counts as 0. The winner's own
    // gold sets no limit. In the friend room the same win is 3 x 1 = 3 points, without the base of
    // 5 and without the cap, so a discarder with 1 still pays 3.
    const GoldCase cases[] = {
        {"self-drawn, every loser covers 25", true, false, {kRich, kRich, kRich, kRich}, {75, -25, -25, -25}},
        {"self-drawn, chair 2 holds 10", true, false, {kRich, kRich, 10, kRich}, {60, -25, -10, -25}},
        {"self-drawn, two short losers", true, false, {kRich, 0, 25, 7}, {32, 0, -25, -7}},
        {"self-drawn, gold below zero pays nothing", true, false, {kRich, -5, kRich, kRich}, {50, 0, -25, -25}},
        {"self-drawn, a winner without gold gains all", true, false, {0, kRich, kRich, kRich}, {75, -25, -25, -25}},
        {"self-drawn, an untold chair is uncapped", true, false, {kRich, 3, 3, std::nullopt}, {31, -3, -3, -25}},
        {"discard, the discarder holds 9", false, false, {9, kRich, kRich, kRich}, {-9, 9, 0, 0}},
        {"discard, the discarder holds exactly 15", false, false, {15, 0, 0, 0}, {-15, 15, 0, 0}},
        {"discard, a friend room counts points", false, true, {1, 0, 0, 0}, {-3, 3, 0, 0}},
    };
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        TableRules rules = gold_room();
        if (c.friend_room) {
            rules.friend_room = true;
            rules.series_games = 4;
        }
        // Built here and not through DealtTable, because that one deals in its constructor and the
        // gold has to be known before the hand starts.
        TableRun run(rules, stacked(c.self_drawn ? kBankerWins : kClaimHands), kPeople);
        for (int chair = 0; chair < 4; ++chair) {
            if (const auto& gold = c.gold[static_cast<std::size_t>(chair)]) {
                run.table().note_gold(chair, *gold);
            }
        }
        run.ready_all();
        ASSERT_TRUE(run.run_until([&] { return run.view(0).offers > 0; }));
        // Gold told once the hand runs counts from the next hand on.
        run.table().note_gold(1, 0);
        if (c.self_drawn) {
            ASSERT_TRUE(run.send(0, 52, answer(0x80, 0xFF)));
        } else {
            run.send(0, 51, play(0x15));
            run.send(3, 52, answer(0, 0x15));
            run.send(2, 52, answer(0, 0x15));
            run.send(1, 52, answer(0x80, 0x15));
        }
        const auto ends = run.of_sub(2);
        ASSERT_EQ(ends.size(), 1u);
        ASSERT_EQ(ends[0].bytes.size(), 104u);
        ASSERT_EQ(run.events().back().kind, TableEvent::Kind::hand_ended);
        for (int chair = 0; chair < 4; ++chair) {
            EXPECT_EQ(score_of(ends[0], chair), c.scores[static_cast<std::size_t>(chair)]) << "chair " << chair;
            EXPECT_EQ(run.events().back().score_change[chair], c.scores[static_cast<std::size_t>(chair)]);
        }
    }
}

// The four people discard what they drew and pass every claim, so the wall runs out.
void play_out_passing(TableRun& run) {
    // The guard only bounds a hand that doesn't end; the caller checks afterwards that it did.
    for (int guard = 0; guard < 2000 && run.table().playing(); ++guard) {
        // The condition is checked before the clock moves, so a waiting offer is answered at once
        // and no person times out into auto-play.
        ASSERT_TRUE(run.run_until([&] {
            if (!run.table().playing()) {
                return true;
            }
            for (int chair = 0; chair < 4; ++chair) {
                if (run.view(chair).offer) {
                    return true;
                }
            }
            return false;
        }));
        for (int chair = 0; chair < 4 && run.table().playing(); ++chair) {
            auto& view = run.view(chair);
            if (!view.offer) {
                continue;
            }
            // Read before the reset, which empties the offer. The reset comes before sending,
            // because the reply may bring a new one.
            const bool may_discard = view.offer->at(0) != 0;
            view.offer.reset();
            // Wins and kongs offered on an own turn are passed over too, as a discard is sent
            // whenever one is allowed. So nobody can end the hand before the wall does.
            if (may_discard) {
                run.send(chair, 51, play(view.own_hand.back()));
            } else {
                run.send(chair, 52, answer(0, run.of_sub(51).back().bytes[1]));
            }
        }
    }
}

TEST(MahjongDraw, AnEmptyWallEndsTheHandDrawnAndTheBankerKeepsTheDeal) {
    TableRules rules = gold_room();
    MahjongOptions options;
    options.flipped_is_wild = false;
    TableRun run(rules, options, kPeople);
    run.ready_all();
    play_out_passing(run);
    ASSERT_FALSE(run.table().playing());
    EXPECT_TRUE(run.refusals().empty());
    EXPECT_EQ(run.table().wall_left(), 0);
    const auto ends = run.of_sub(2);
    ASSERT_EQ(ends.size(), 1u);
    std::vector<std::uint8_t> expected(104, 0);
    // All scores, fans and flags stay 0 in a drawn hand; only the last byte is set.
    expected[103] = 1;
    EXPECT_EQ(ends[0].bytes, expected);
    EXPECT_EQ(run.of_sub(42).back().bytes[2], 0);
    const std::vector<std::uint8_t> wall = run.of_sub(42).back().bytes;
    // The two bytes are places on a ring of 144, and the wall is empty when the first lies one
    // past the second: at 60 and 59, (60 + 143) % 144 = 59. Adding 143 instead of taking 1 away
    // keeps place 0 in range, where it gives 143.
    EXPECT_EQ((wall[0] + 143) % 144, wall[1]) << "the client reads the wall as empty";
    EXPECT_EQ(run.table().banker(), 0);
    // Every person gets the ready countdown.
    int ready_clocks = 0;
    for (const auto& clock : run.of_sub(6)) {
        ready_clocks += clock.bytes[0] == 5 && clock.bytes[1] == 20 ? 1 : 0;
    }
    EXPECT_EQ(ready_clocks, 4);
}

TEST(MahjongBanker, TheDealRotatesAndTheSeatWindsFollowIt) {
    DealtTable t(kClaimHands);
    t.run.send(0, 51, play(0x15));
    t.run.send(3, 52, answer(0, 0x15));
    t.run.send(2, 52, answer(0, 0x15));
    t.run.send(1, 52, answer(0x80, 0x15));
    ASSERT_EQ(t.run.table().banker(), 3);
    // The next hand needs the four people to be ready again; the win alone doesn't start it.
    t.run.ready_all();
    ASSERT_TRUE(t.run.table().playing());
    EXPECT_EQ(t.run.of_sub(47).back().bytes, (std::vector<std::uint8_t>{3, 0}));
    // Entry i is the banker less i, modulo 4, so banker 3 gives 3, 2, 1, 0. This reads the same as
    // the wind of chair i or as the chair that has wind i.
    EXPECT_EQ(t.run.of_sub(81).back().bytes, (std::vector<std::uint8_t>{3, 2, 1, 0}));
    EXPECT_EQ(t.run.table().tiles(3).concealed.size(), 14u);
}

TEST(MahjongSeries, AFriendSeriesEndsOnItsLastGameWithTheTotals) {
    TableRules rules;
    rules.friend_room = true;
    rules.series_games = 4;
    rules.series_number = 4242;
    rules.seed = 3;
    TableRun run(rules);
    std::array<std::int64_t, 4> sums{};
    for (int game = 1; game <= 4; ++game) {
        ASSERT_TRUE(run.run_hand());
        EXPECT_EQ(run.table().games_played(), game);
        for (int chair = 0; chair < 4; ++chair) {
            // The last game adds a series_ended event after its hand_ended, so there the scores
            // are in the event before the last. Reading back() in each game would miss the fourth
            // game's scores.
            sums[static_cast<std::size_t>(chair)] += run.events().back().kind == TableEvent::Kind::series_ended
                                                         ? run.events()[run.events().size() - 2].score_change[chair]
                                                         : run.events().back().score_change[chair];
        }
    }
    EXPECT_TRUE(run.table().series_over());
    const auto series = run.of_sub(9);
    ASSERT_EQ(series.size(), 1u);
    std::vector<std::uint8_t> expected(24, 0);
    for (int chair = 0; chair < 4; ++chair) {
        // The series record holds totals of 32 bits, 4 bytes a chair, while the hand scores are 64
        // bits wide, hence the narrowing before the copy.
        const auto total = static_cast<std::int32_t>(sums[static_cast<std::size_t>(chair)]);
        std::memcpy(expected.data() + 4 * chair, &total, 4);
    }
    // 4242 is 0x1092, sent low byte first.
    expected[16] = 0x92; // 4242
    expected[17] = 0x10;
    expected[20] = 1;
    EXPECT_EQ(series[0].bytes, expected);
    EXPECT_EQ(run.events().back().kind, TableEvent::Kind::series_ended);
    // No fifth game, and no ready countdown in a friend room.
    EXPECT_FALSE(run.table().next_due_ms().has_value());
    for (const auto& clock : run.of_sub(6)) {
        EXPECT_NE(clock.bytes[0], 5);
    }
}

TEST(MahjongSeries, ADismissBeforeAnyGameEndsTheSeriesWithoutItsPanel) {
    TableRules rules;
    rules.friend_room = true;
    rules.series_games = 8;
    rules.series_number = 7;
    TableRun run(rules);
    ASSERT_TRUE(run.run_until([&] { return run.table().playing(); }));
    // dismiss goes to the table directly, so collect has to fetch what it sent before the record
    // can be checked.
    run.table().dismiss(run.now());
    run.collect();
    EXPECT_FALSE(run.table().playing());
    const auto series = run.of_sub(9);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].bytes[16], 7);
    EXPECT_EQ(series[0].bytes[20], 0) << "nothing was played: no series panel";
    // The hand that was cut off gets no hand end, so it isn't scored.
    EXPECT_TRUE(run.of_sub(2).empty());
    EXPECT_FALSE(run.table().next_due_ms().has_value());
}

} // namespace
} // namespace mahjong_test

namespace mahjong_test {
namespace {

TEST(MahjongBanker, AFriendRoomOwnerDealsFirst) {
    TableRules rules;
    rules.friend_room = true;
    rules.series_games = 4;
    rules.first_banker = 2;
    TableRun run(rules);
    ASSERT_TRUE(run.run_until([&] { return run.table().playing(); }));
    EXPECT_EQ(run.of_sub(47).back().bytes, (std::vector<std::uint8_t>{2, 0}));
    // Chair 2 deals and the turns run downwards from it, wrapping from 0 to 3.
    EXPECT_EQ(run.of_sub(81).back().bytes, (std::vector<std::uint8_t>{2, 1, 0, 3}));
    EXPECT_EQ(run.table().tiles(2).concealed.size(), 14u);
    // A game counts from its deal: this is already 1 while the first hand is still being played.
    EXPECT_EQ(run.table().games_played(), 1);
}

} // namespace
} // namespace mahjong_test
