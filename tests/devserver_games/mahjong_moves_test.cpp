// Moves at a stacked table: hints, kongs, flowers, the wild tile, refusals, time-outs, auto-play, leaving and the
// reconnect replay.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "mahjong_fixture.h"

namespace mahjong_test {
namespace {

// Plays single hands from stacked or seeded walls through TableRun and checks both what the table
// sends and what state it keeps. A case sets its options, lets ready_all start the hand, usually
// runs to chair 0's first offer and then sends moves as a client would: sub 51 discards a tile,
// sub 52 answers an offer. The collected messages feed one ChairView per chair, which the cases
// read as that client's knowledge. The helpers that play on clear a view's offer before they
// answer it, since the answer may already bring the next one.
constexpr std::array<bool, 4> kPeople = {false, false, false, false};
// True marks a chair the table plays itself, so only chair 0 has to be readied and answered for;
// the other three move as run_until advances the clock.
constexpr std::array<bool, 4> kOnePerson = {false, true, true, true};

// Four triplets and a lone 0x18, 13 tiles. The set has four of each tile, so the other hands of a
// case using this one can hold at most one more of 0x14 to 0x17 each.
const Tiles kQuietHand = {0x14, 0x14, 0x14, 0x15, 0x15, 0x15, 0x16, 0x16, 0x16, 0x17, 0x17, 0x17, 0x18};

// The wild rule is off unless a case asks for it, so the first tile of `back` is normally just
// turned over and the masks a case expects come from natural tiles alone.
MahjongOptions stacked(const std::array<Tiles, 4>& hands, const Tiles& draws, const Tiles& back, bool wild = false) {
    MahjongOptions options;
    options.flipped_is_wild = wild;
    options.stacked_wall = stacked_wall(hands, draws, back);
    return options;
}

// Only the seed is set. Every other rule keeps its default from TableRules, so a changed default
// reaches all the cases that start here.
TableRules rules_with_seed(std::uint64_t seed) {
    TableRules rules;
    rules.seed = seed;
    return rules;
}

// Stops with the banker's offer still unanswered in its view. The count covers the whole run, so
// this finds the first hand's offer only: called again later it returns true at once.
bool banker_offered(TableRun& run) {
    return run.run_until([&] { return run.view(0).offers > 0; });
}

TEST(MahjongHints, TheOfferCarriesTheDiscardsThatLeaveAReadyHand) {
    // Discarding 0x29 waits on 0x45, discarding 0x45 waits on 0x29; the east triplet scores 2 chong for the banker.
    const std::array<Tiles, 4> hands = {
        Tiles{0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x41, 0x41, 0x45, 0x29},
        Tiles{0x24, 0x24, 0x24, 0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x27, 0x27, 0x27, 0x28},
        kQuietHand,
        Tiles{0x34, 0x34, 0x34, 0x35, 0x35, 0x35, 0x36, 0x36, 0x36, 0x37, 0x37, 0x37, 0x38}};
    TableRun run(rules_with_seed(1), stacked(hands, {}, {0x44}), kPeople);
    run.ready_all();
    ASSERT_TRUE(banker_offered(run));
    // Byte 0 allows a discard; bytes 1 to 4 are the little-endian operation mask, here 0x100,
    // where a banker with no hints to show gets 0. The four 0xFF are empty kong tiles and the 0
    // after them is their count.
    const std::vector<std::uint8_t> offer = {0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 0,
                                             0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0};
    EXPECT_EQ(*run.view(0).offer, offer);
    const auto hints = run.of_sub(68);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].to, Outgoing::To::chair);
    EXPECT_EQ(hints[0].chair, 0);
    // One count byte and four columns of 14 entries, one for each tile a hand can discard: 1 + 4 x
    // 14 = 57. The columns start at 1, 15, 29 and 43, and entry i of each belongs to candidate i.
    // With 0x29 discarded the hand waits on 0x45, of which it holds one, so 4 - 1 = 3 are unseen.
    std::vector<std::uint8_t> expected(57, 0);
    expected[0] = 2;
    expected[1] = 0x29, expected[2] = 0x45; // candidates
    expected[15] = 3, expected[16] = 3;     // three of each wait unseen
    expected[29] = 3, expected[30] = 3;     // largest chong: the win and the seat wind's triplet
    expected[43] = 3, expected[44] = 3;     // average chong
    EXPECT_EQ(hints[0].bytes, expected);
    // The sub 68 follows its offer, so that the client draws it.
    std::size_t offer_at = 0;
    std::size_t hints_at = 0;
    // Keeps the last position of each sub. If neither had been sent, both would stay 0 and the
    // check below would fail, since it asks for 0 == 0 + 1.
    for (std::size_t i = 0; i < run.sent().size(); ++i) {
        offer_at = run.sent()[i].sub == 50 ? i : offer_at;
        hints_at = run.sent()[i].sub == 68 ? i : hints_at;
    }
    EXPECT_EQ(hints_at, offer_at + 1);
}

TEST(MahjongWild, TheFlippedTileIsWildOnlyWhenTheRuleSaysSo) {
    // 0x34 0x35 and the wild 0x19 make a sequence only while 0x19 is wild.
    const std::array<Tiles, 4> hands = {
        Tiles{0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x34, 0x35, 0x19, 0x27, 0x27},
        Tiles{0x24, 0x24, 0x24, 0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x28, 0x28, 0x28, 0x29},
        kQuietHand,
        Tiles{0x36, 0x36, 0x36, 0x37, 0x37, 0x37, 0x38, 0x38, 0x38, 0x39, 0x39, 0x39, 0x42}};
    for (const bool wild : {true, false}) {
        TableRun run(rules_with_seed(1), stacked(hands, {}, {0x19}, wild), kPeople);
        run.ready_all();
        ASSERT_TRUE(banker_offered(run));
        // The turned tile is announced in both runs, so a client can't tell from sub 80 whether it
        // is wild.
        EXPECT_EQ(run.of_sub(80).back().bytes, (std::vector<std::uint8_t>{0, 0x19}));
        // 0x80 in the mask's low byte offers the win. With the wild standing in for 0x33 or 0x36
        // the hand is four sequences and the 0x27 pair; without it 0x19 fits nowhere and no win is
        // offered.
        EXPECT_EQ((run.view(0).offer->at(1) & 0x80) != 0, wild) << "wild " << wild;
    }
}

TEST(MahjongFlowers, ADealtFlowerGoesFaceUpAndIsReplacedFromTheBack) {
    const std::array<Tiles, 4> hands = {
        Tiles{0x51, 0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x24, 0x24, 0x29, 0x31},
        Tiles{0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x27, 0x27, 0x27, 0x28, 0x28, 0x28, 0x29},
        kQuietHand,
        Tiles{0x34, 0x34, 0x34, 0x35, 0x35, 0x35, 0x36, 0x36, 0x36, 0x37, 0x37, 0x37, 0x38}};
    // The replacement for a dealt flower leaves the back before the tile to flip does, so here
    // `back` starts with the replacement 0x19 and the flipped 0x44 comes second.
    TableRun run(rules_with_seed(1), stacked(hands, {}, {0x19, 0x44}), kPeople);
    run.ready_all();
    const auto flowers = run.of_sub(76);
    ASSERT_EQ(flowers.size(), 1u);
    // Filled with 0xFF first because the unused tile places in the record carry 0xFF, not 0; only
    // the bytes that differ are then set.
    std::vector<std::uint8_t> expected(38, 0xFF);
    expected[0] = 0;
    expected[1] = 0x51;
    expected[33] = 1, expected[34] = 0, expected[35] = 0, expected[36] = 0;
    expected[37] = 1;
    EXPECT_EQ(flowers[0].bytes, expected);
    const Tiles& banker = run.table().tiles(0).concealed;
    // The stacked hand has no 0x19, so the one found here can only be the replacement.
    EXPECT_EQ(std::count(banker.begin(), banker.end(), 0x19), 1);
    EXPECT_EQ(std::count(banker.begin(), banker.end(), 0x51), 0);
    EXPECT_EQ(run.table().flipped(), 0x44);
    // The deal takes 14 + 3 x 13 = 53 tiles; the replacement and the flipped tile take two more,
    // which leaves 89.
    EXPECT_EQ(run.table().wall_left(), 144 - 53 - 2);
}

// The people discard their drawn tile and pass, except where `choose` answers for them.
template <class Choose>
void play_with(TableRun& run, Choose choose, int max_moves = 400) {
    for (int moves = 0; moves < max_moves && run.table().playing(); ++moves) {
        // A failed ASSERT returns from this helper only, which is why it returns void; the calling
        // case runs on and has to check for itself that the hand got where it needs it.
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
        // playing() is asked again before each chair because an answer sent in this same round may
        // have ended the hand.
        for (int chair = 0; chair < 4 && run.table().playing(); ++chair) {
            auto& view = run.view(chair);
            if (!view.offer) {
                continue;
            }
            // Copied and cleared before anything is sent: sending also collects the table's reply,
            // which may hold this chair's next offer, for instance after a kong. Clearing
            // afterwards would throw that offer away and leave the chair waiting.
            const std::vector<std::uint8_t> offer = *view.offer;
            view.offer.reset();
            if (choose(chair, offer)) {
                continue;
            }
            // A nonzero first byte means an own turn. Otherwise the offer is a claim on a discard,
            // and the pass has to name that tile, which is byte 1 of the latest sub 51 after the
            // discarder's chair.
            if (offer[0] != 0) {
                run.send(chair, 51, play(view.own_hand.back()));
            } else {
                run.send(chair, 52, answer(0, run.of_sub(51).back().bytes[1]));
            }
        }
    }
}

// The mask starts at the odd offset 1, so it is copied out instead of read through a pointer. The
// bytes are taken in the host's order, so the result fits the wire on a little-endian machine: 20
// 00 00 00 gives 0x20.
std::uint32_t mask_of(const std::vector<std::uint8_t>& offer) {
    std::uint32_t mask;
    std::memcpy(&mask, offer.data() + 1, 4);
    return mask;
}

TEST(MahjongKongs, EachKongTakesItsMeldAndAReplacementFromTheBack) {
    // The banker holds four 0x21 (concealed kong); chair 2 makes an exposed kong of the banker's 0x15; chair 3
    // pungs the 0x16 that chair 2 discards and draws the fourth one later (added kong).
    const std::array<Tiles, 4> hands = {
        Tiles{0x21, 0x21, 0x21, 0x21, 0x15, 0x11, 0x31, 0x33, 0x35, 0x37, 0x39, 0x41, 0x43, 0x45},
        Tiles{0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x42, 0x44, 0x46, 0x47, 0x27, 0x28, 0x29},
        Tiles{0x15, 0x15, 0x15, 0x16, 0x32, 0x34, 0x36, 0x38, 0x22, 0x24, 0x41, 0x43, 0x45},
        Tiles{0x16, 0x16, 0x32, 0x34, 0x36, 0x38, 0x23, 0x25, 0x29, 0x42, 0x44, 0x46, 0x47}};
    // Front draws after chair 3's pung: chairs 2, 1 and 0, then chair 3 the fourth 0x16.
    const Tiles draws = {0x19, 0x18, 0x29, 0x16};
    // 0x44 is flipped at the deal, then each kong takes the next tile from the back: 0x17, 0x14
    // and 0x28 in the order the kongs are made. A kong added to this script, or made earlier,
    // would shift all the tiles after it.
    TableRun run(rules_with_seed(1), stacked(hands, draws, {0x44, 0x17, 0x14, 0x28}), kPeople);
    run.ready_all();
    std::vector<std::pair<int, std::uint32_t>> offered;
    bool concealed_done = false;
    bool exposed_done = false;
    bool pung_done = false;
    bool added_done = false;
    // The callback is a script: each flag marks a step done, so that the same kind of offer later
    // in the hand falls through to the default move. It returns true only where it has sent the
    // answer itself, since play_with has already cleared the offer.
    play_with(run, [&](int chair, const std::vector<std::uint8_t>& offer) {
        const std::uint32_t mask = mask_of(offer);
        if (chair == 0 && (mask & 0x20) != 0 && !concealed_done) {
            EXPECT_EQ(offer[5], 0x21);
            EXPECT_EQ(offer[9], 1);
            concealed_done = true;
            run.send(0, 52, answer(0x20, 0x21));
            return true;
        }
        // The banker's first discard, made on the new offer that follows its kong. 0x15 is the
        // tile chair 2 holds three of; the default would throw the replacement 0x17 instead.
        if (chair == 0 && concealed_done && offer[0] != 0 && run.table().discards(0).empty() &&
            run.of_sub(51).empty()) {
            run.send(0, 51, play(0x15));
            return true;
        }
        if (chair == 2 && (mask & 0x10) != 0 && !exposed_done) {
            exposed_done = true;
            run.send(2, 52, answer(0x10, 0x15));
            return true;
        }
        // Chair 2 throws 0x16 instead of its replacement tile, because chair 3 holds the pair that
        // pungs it. Once the pung is made, chair 2 goes back to the default.
        if (chair == 2 && exposed_done && offer[0] != 0 && !pung_done) {
            run.send(2, 51, play(0x16));
            return true;
        }
        if (chair == 3 && (mask & 0x08) != 0 && !pung_done) {
            pung_done = true;
            run.send(3, 52, answer(0x08, 0x16));
            return true;
        }
        // Reached one round after the pung: chairs 2, 1 and 0 draw 0x19, 0x18 and 0x29, then chair
        // 3 draws the fourth 0x16 and may add it to its meld.
        if (chair == 3 && (mask & 0x40) != 0 && !added_done) {
            EXPECT_EQ(offer[5], 0x16);
            added_done = true;
            run.send(3, 52, answer(0x40, 0x16));
            return true;
        }
        // The default passes other claims, and the script depends on that: a pung or chow by
        // another chair would skip turns and hand the stacked draws to the wrong chairs.
        return false;
    });
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(run.refusals().empty()) << run.refusals().front().text;
    ASSERT_TRUE(concealed_done && exposed_done && pung_done && added_done);
    const auto operations = run.of_sub(49);
    ASSERT_GE(operations.size(), 4u);
    // Each sub 49 record is the chair, the four-byte operation and the tile, in the order the
    // moves were made.
    EXPECT_EQ(operations[0].bytes, (std::vector<std::uint8_t>{0, 0x20, 0, 0, 0, 0x21}));
    EXPECT_EQ(operations[1].bytes, (std::vector<std::uint8_t>{2, 0x10, 0, 0, 0, 0x15}));
    EXPECT_EQ(operations[2].bytes, (std::vector<std::uint8_t>{3, 0x08, 0, 0, 0, 0x16}));
    EXPECT_EQ(operations[3].bytes, (std::vector<std::uint8_t>{3, 0x40, 0, 0, 0, 0x16}));
    const auto type_of = [&](int chair) { return run.table().tiles(chair).melds.at(0).dwComboType; };
    EXPECT_EQ(type_of(0), 6u);
    EXPECT_EQ(type_of(2), 5u);
    // The added kong sits at index 0, where the pung was: the meld has changed its type.
    EXPECT_EQ(type_of(3), 7u);
    // Replacements came from the back in its order: 0x17 to the banker, 0x14 to chair 2, 0x28 to chair 3.
    const auto held = [&](int chair, std::uint8_t tile) {
        const auto& tiles = run.table().tiles(chair).concealed;
        const auto& discards = run.table().discards(chair);
        return std::count(tiles.begin(), tiles.end(), tile) + std::count(discards.begin(), discards.end(), tile);
    };
    EXPECT_GE(held(0, 0x17), 1);
    EXPECT_GE(held(2, 0x14), 1);
    EXPECT_GE(held(3, 0x28), 1);
    // The concealed kong advanced the banker's mission counter, told at the hand's end.
    ASSERT_FALSE(run.table().playing());
    const auto missions = run.of_sub(79);
    ASSERT_FALSE(missions.empty());
    EXPECT_EQ(missions.back().chair, 0);
    EXPECT_EQ(missions.back().bytes, (std::vector<std::uint8_t>{0, 1, 0}));
}

// The four 0x15 are all dealt. The banker's copy, once discarded, is wanted by each other chair:
// chair 3 can chow it, chair 2 holds a pair to pung it and chair 1 waits on it to win. The banker
// also has three 0x21, one short of a kong.
const std::array<Tiles, 4> kPlainHands = {
    Tiles{0x15, 0x21, 0x21, 0x21, 0x22, 0x22, 0x22, 0x23, 0x23, 0x23, 0x24, 0x24, 0x29, 0x31},
    Tiles{0x11, 0x12, 0x13, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x41, 0x41, 0x41, 0x15},
    Tiles{0x15, 0x15, 0x16, 0x17, 0x37, 0x37, 0x37, 0x38, 0x38, 0x38, 0x39, 0x42, 0x43},
    Tiles{0x13, 0x14, 0x16, 0x17, 0x25, 0x25, 0x25, 0x26, 0x26, 0x26, 0x28, 0x28, 0x28},
};

// What a refused move must leave alone. Melds are compared by number only, so a change inside an
// existing meld wouldn't show here.
struct Snapshot {
    std::array<Tiles, 4> concealed;
    std::array<Tiles, 4> discards;
    std::array<std::size_t, 4> melds{};
    int wall = 0;
    int turn = 0;
    bool operator==(const Snapshot&) const = default;
};

// Takes copies of the tile lists, so a snapshot keeps its values while the table plays on.
Snapshot snapshot(MahjongTable& table) {
    Snapshot s;
    for (int chair = 0; chair < 4; ++chair) {
        s.concealed[static_cast<std::size_t>(chair)] = table.tiles(chair).concealed;
        s.discards[static_cast<std::size_t>(chair)] = table.discards(chair);
        s.melds[static_cast<std::size_t>(chair)] = table.tiles(chair).melds.size();
    }
    s.wall = table.wall_left();
    s.turn = table.turn();
    return s;
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RefusalCase {
    const char* name;
    bool in_claim_window; // after the banker discarded 0x15
    int chair;
    std::uint16_t sub;
    std::vector<std::uint8_t> payload;
};

class MahjongRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(MahjongRefusals, AMoveTheRulesRefuseIsAnEventAndChangesNothing) {
    const RefusalCase& c = GetParam();
    TableRun run(rules_with_seed(1), stacked(kPlainHands, {}, {0x44}), kPeople);
    run.ready_all();
    ASSERT_TRUE(banker_offered(run));
    if (c.in_claim_window) {
        run.send(0, 51, play(0x15));
    }
    // Taken after the banker's discard, so that in the claim cases the open window itself is the
    // state to be kept.
    const Snapshot before = snapshot(run.table());
    const std::size_t sent = run.sent().size();
    // True although the move is refused: the table has read the message as its own and answers
    // with one refusal event. Malformed input returns false and leaves no event.
    EXPECT_TRUE(run.send(c.chair, c.sub, c.payload));
    EXPECT_EQ(snapshot(run.table()), before);
    EXPECT_EQ(run.sent().size(), sent) << "nothing is announced";
    ASSERT_EQ(run.refusals().size(), 1u);
    EXPECT_EQ(run.refusals()[0].chair, c.chair);
    EXPECT_FALSE(run.refusals()[0].text.empty());
    // The hand goes on: the right move is still taken.
    if (!c.in_claim_window) {
        run.send(0, 51, play(0x15));
        EXPECT_EQ(run.of_sub(51).size(), 1u);
    }
}

// Each case breaks one rule while the rest of the move fits. Chair 3 does hold 0x13 but it isn't
// its turn; chair 2 has 0x16 and 0x17 for a chow but isn't next after the banker; 0x88 joins the
// win 0x80 and the pung 0x08, which would each be a single operation; chair 1 holds the 0x15 it
// tries to play while claims are open.
INSTANTIATE_TEST_SUITE_P(Cases, MahjongRefusals,
                         testing::Values(RefusalCase{"discard_out_of_turn", false, 3, 51, play(0x13)},
                                         RefusalCase{"discard_not_in_hand", false, 0, 51, play(0x19)},
                                         RefusalCase{"pung_not_offered_on_own_turn", false, 0, 52, answer(0x08, 0x15)},
                                         RefusalCase{"kong_not_offered", false, 0, 52, answer(0x20, 0x21)},
                                         RefusalCase{"two_operations_at_once", true, 2, 52, answer(0x88, 0x15)},
                                         RefusalCase{"chow_not_offered_to_that_chair", true, 2, 52, answer(0x01, 0x15)},
                                         RefusalCase{"claim_of_another_tile", true, 2, 52, answer(0x08, 0x16)},
                                         RefusalCase{"discarder_claims_its_own_tile", true, 0, 52, answer(0x08, 0x15)},
                                         RefusalCase{"discard_during_claims", true, 1, 51, play(0x15)}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(MahjongMessages, MalformedOrServerOnlyMessagesAreNotTheTables) {
    TableRun run(rules_with_seed(1), stacked(kPlainHands, {}, {0x44}), kPeople);
    run.ready_all();
    ASSERT_TRUE(banker_offered(run));
    const Snapshot before = snapshot(run.table());
    EXPECT_FALSE(run.send(0, 51, {}));
    // An answer is four mask bytes and a tile, so four bytes are one short.
    EXPECT_FALSE(run.send(0, 52, {0x80, 0, 0, 0}));
    EXPECT_FALSE(run.send(0, 59, {}));
    EXPECT_FALSE(run.send(0, 43, std::vector<std::uint8_t>(15, 0)));
    // Sent to the table itself with chairs just outside 0 to 3; both ends of the range must be
    // turned down before the chair is used.
    EXPECT_FALSE(run.table().on_game_message(4, 51, play(0x15), run.now()));
    EXPECT_FALSE(run.table().on_game_message(-1, 51, play(0x15), run.now()));
    EXPECT_EQ(snapshot(run.table()), before);
    EXPECT_TRUE(run.refusals().empty());
    // A pass with nothing offered is what a client sends after any choice: accepted, silent.
    EXPECT_TRUE(run.send(2, 52, answer(0, 0x15)));
    EXPECT_TRUE(run.refusals().empty());
    // Chat is echoed with the sender's own chair, whatever the record says; the free-state answer is taken.
    EXPECT_TRUE(run.send(1, 103, {3, 0, 0, 0, 9, 0, 0, 0}));
    // The first four bytes are the chair, little-endian: the sender wrote 3 and the table puts 1
    // in its place, while the rest of the record comes back as sent.
    EXPECT_EQ(run.of_sub(103).back().bytes, (std::vector<std::uint8_t>{1, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_TRUE(run.send(1, 73, {2, 0, 0, 0}));
}

std::vector<std::vector<std::uint8_t>> transcript(std::uint64_t seed, int hands) {
    // With no bots argument all four chairs are bots, so the seed alone decides the messages and
    // no person has to be readied or answered for.
    TableRun run(rules_with_seed(seed));
    for (int hand = 0; hand < hands; ++hand) {
        // EXPECT, not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(run.run_hand());
    }
    std::vector<std::vector<std::uint8_t>> lines;
    for (const auto& m : run.sent()) {
        std::vector<std::uint8_t> line = {
            static_cast<std::uint8_t>(m.to), static_cast<std::uint8_t>(m.chair), static_cast<std::uint8_t>(m.sub)};
        line.insert(line.end(), m.bytes.begin(), m.bytes.end());
        lines.push_back(std::move(line));
    }
    return lines;
}

TEST(MahjongReplay, TheSameSeedAndMovesGiveTheSameMessages) {
    const auto first = transcript(99, 3);
    EXPECT_EQ(transcript(99, 3), first);
    // Without this a table that ignored its seed would pass the check above.
    EXPECT_NE(transcript(100, 3), first);
}

// Plays the person at chair 0 (discarding its drawn tile, passing claims) until its third own turn; false when the
// hand ended first.
bool reach_third_turn(TableRun& run) {
    run.ready_all();
    int turns = 0;
    // The condition also plays the moves: run_until calls it after each collect, before the clock
    // goes on, so chair 0 answers in time. ready_all must already have started the hand, or the
    // first check would take it for ended.
    const bool reached = run.run_until([&] {
        auto& view = run.view(0);
        if (view.offer && view.offer->at(0) != 0) {
            // The third offer is left open in the view, so the caller has a pending offer to
            // compare with the one in the replay.
            if (++turns == 3) {
                return true;
            }
            view.offer.reset();
            run.send(0, 51, play(view.own_hand.back()));
        } else if (view.offer) {
            view.offer.reset();
            run.send(0, 52, answer(0, run.of_sub(51).back().bytes[1]));
        }
        return !run.table().playing();
    });
    // run_until is also satisfied by a finished hand, so only a hand still running means that the
    // third turn was reached.
    return reached && run.table().playing();
}

TEST(MahjongReplay, AReturningClientIsBroughtToThePresent) {
    std::uint64_t seed = 1;
    std::unique_ptr<TableRun> run;
    // Another player may win before chair 0's third turn, depending on the wall, so seeds 1 to 39
    // are tried until a hand lasts that long.
    for (; seed < 40; ++seed) {
        run = std::make_unique<TableRun>(rules_with_seed(seed), MahjongOptions{}, kOnePerson);
        if (reach_third_turn(*run)) {
            break;
        }
    }
    ASSERT_LT(seed, 40u) << "some seed lets the person reach its third turn";
    const ChairView& live = run->view(0);
    const auto replay = run->table().replay_for(0);
    ASSERT_FALSE(replay.empty());
    EXPECT_EQ(replay.front().sub, 1);
    // The player, and a watcher who may not look, each rebuilt from the replay alone.
    for (const bool looks : {true, false}) {
        ChairView fresh;
        fresh.chair = 0;
        fresh.looks = looks;
        for (const auto& m : replay) {
            fresh.apply(m);
        }
        // The counts are equal for the watcher too: how many tiles a hand has is public, which
        // tiles they are is not.
        EXPECT_EQ(fresh.hand_count, live.hand_count);
        EXPECT_EQ(fresh.discards, live.discards);
        EXPECT_EQ(fresh.melds, live.melds);
        EXPECT_EQ(fresh.flowers, live.flowers);
        EXPECT_EQ(fresh.wall_left, live.wall_left);
        if (!looks) {
            EXPECT_TRUE(fresh.own_hand.empty()) << "a watcher without leave sees no tile of the hand";
            EXPECT_FALSE(fresh.offer.has_value());
            continue;
        }
        // Sorted copies, because the live hand and the rebuilt one may list the same tiles in a
        // different order.
        Tiles a = fresh.own_hand, b = live.own_hand;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
        ASSERT_TRUE(fresh.offer.has_value()) << "the pending offer is sent again";
        EXPECT_EQ(*fresh.offer, *live.offer);
    }
    EXPECT_EQ(replay.back().sub, 6) << "the clock last";
    EXPECT_EQ(replay.back().to, Outgoing::To::chair);
}

TEST(MahjongStackedWall, TheRoomsStackedWallIsDealtWhenItIsAWholeSet) {
    const auto wall = stacked_wall(kPlainHands, {}, {0x44});
    TableRules rules = rules_with_seed(3);
    rules.stacked_wall.assign(wall.begin(), wall.end());
    TableRun run(rules);
    ASSERT_TRUE(run.run_until([&] { return run.table().playing(); }));
    // Only the expected hand is sorted, so the comparison also needs the table to keep its
    // concealed tiles in ascending order.
    Tiles banker = kPlainHands[0];
    std::sort(banker.begin(), banker.end());
    EXPECT_EQ(run.table().tiles(0).concealed, banker);
    EXPECT_EQ(run.table().flipped(), 0x44);
    // One tile short, or one tile doubled: the seeded shuffle instead.
    for (const bool shorter : {true, false}) {
        TableRules broken = rules;
        if (shorter) {
            broken.stacked_wall.pop_back();
        } else {
            // This breaks the set only because the wall starts with two different tiles, 0x15 and
            // 0x21: there are now five of one and three of the other. With equal tiles in front
            // the wall would stay whole.
            broken.stacked_wall[1] = broken.stacked_wall[0];
        }
        TableRun other(broken);
        ASSERT_TRUE(other.run_until([&] { return other.table().playing(); }));
        EXPECT_NE(other.table().tiles(0).concealed, banker);
    }
}

TEST(MahjongAutoPlay, ATimedOutPersonIsPlayedByTheTableToTheHandsEnd) {
    TableRun run(rules_with_seed(8), {}, kOnePerson);
    run.ready_all();
    ASSERT_TRUE(run.run_until([&] { return run.view(0).offers > 0; }));
    // The person never answers: after its clock the table flags it and plays on.
    ASSERT_TRUE(run.run_hand());
    EXPECT_TRUE(run.refusals().empty());
    const auto flags = run.of_sub(58);
    ASSERT_FALSE(flags.empty());
    // The first record is the one that flags chair 0; later ones may already show the flag taken
    // back.
    EXPECT_EQ(flags.front().bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_FALSE(run.table().auto_play(0)) << "flags reset at the hand's end";
}

TEST(MahjongAutoPlay, AskingForAutoPlayAndCancellingIt) {
    TableRun run(rules_with_seed(8), {}, kOnePerson);
    run.ready_all();
    ASSERT_TRUE(run.run_until([&] { return run.view(0).offers > 0; }));
    const int offers = run.view(0).offers;
    // A payload of 1 asks for auto-play and 0 cancels it. No run_until stands between the two, so
    // the table hasn't yet moved for chair 0 and its offer is still open.
    ASSERT_TRUE(run.send(0, 59, {1}));
    EXPECT_EQ(run.of_sub(58).back().bytes, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_TRUE(run.table().auto_play(0));
    ASSERT_TRUE(run.send(0, 59, {0}));
    EXPECT_EQ(run.of_sub(58).back().bytes, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(run.view(0).offers, offers + 1) << "the offer still open is made again";
    EXPECT_TRUE(run.refusals().empty());
}

TEST(MahjongLeave, APlayerWhoLeavesMidHandIsPlayedToTheEndAndFreedAfter) {
    TableRun run(rules_with_seed(8), {}, kOnePerson);
    run.ready_all();
    ASSERT_TRUE(run.run_until([&] { return run.view(0).offers > 0; }));
    run.table().leave(0);
    // leave is called on the table itself, not through send, so its messages have to be collected
    // by hand.
    run.collect();
    EXPECT_TRUE(run.table().auto_play(0));
    ASSERT_TRUE(run.run_hand());
    EXPECT_TRUE(run.refusals().empty());
    // The chair is free: nothing starts until somebody sits there.
    run.table().ready(0, run.now());
    EXPECT_FALSE(run.table().playing());
    EXPECT_FALSE(run.table().next_due_ms().has_value());
    // Seating somebody is enough to start the next hand; no ready is sent after it.
    run.table().seat(0, 77, true);
    EXPECT_TRUE(run.run_until([&] { return run.table().playing(); }));
}

} // namespace
} // namespace mahjong_test
