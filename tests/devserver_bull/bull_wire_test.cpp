// The bull table's records byte for byte, and the readers that take a client's message only at its exact length.
#include <gtest/gtest.h>

#include "devserver/games/bull/bull_wire.h"

namespace {

using namespace devserver::games::bull;

TEST(BullWire, ServerRecordsHaveTheirFieldsAtTheirOffsets) {
    // Amounts are eight bytes, low byte first: 8000 is 0x1F40 and goes out as 40 1F and six zeros,
    // after the two leading bytes 00 02.
    EXPECT_EQ(game_start_message(2, 8000), (Bytes{0x00, 0x02, 0x40, 0x1F, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bet_message(3, 4000), (Bytes{0x03, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0}));
    // The two numbers after the chair take four bytes each here, not eight, so the record is 1 + 4
    // + 4 = 9 bytes.
    EXPECT_EQ(power_message(1, 2, 15), (Bytes{0x01, 0x02, 0, 0, 0, 0x0F, 0, 0, 0}));
    // A decline is written as 2, not 0, so a zero byte is neither answer.
    EXPECT_EQ(rob_message(0, true), (Bytes{0x00, 0x01}));
    EXPECT_EQ(rob_message(1, false), (Bytes{0x01, 0x02}));
    EXPECT_EQ(reset_message({true, false, true, true}), (Bytes{1, 0, 1, 1}));
    EXPECT_EQ(arrangement_message(2, {0x0D, 0x1A, 0x03, 0x17, 0x2A}, 10),
              (Bytes{0x02, 0x0D, 0x1A, 0x03, 0x17, 0x2A, 0x0A}));
    EXPECT_EQ(arranged_mark_message(3), (Bytes{0x03, 0x01}));
    EXPECT_EQ(rob_relink_message({true, true, false, false}), (Bytes{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The four scores are signed eight-byte values from offset 28, after 28 zero bytes: chair c
    // stands at 28 + 8c, and 28 + 32 = 60. The loss of 300 is 0x...FED4 in two's complement, hence
    // D4 FE and then FF to the end.
    const Bytes end = game_end_message({-300, 100, 0, 200});
    ASSERT_EQ(end.size(), 60u);
    EXPECT_EQ(Bytes(end.begin(), end.begin() + 28), Bytes(28, 0));
    EXPECT_EQ(Bytes(end.begin() + 28, end.begin() + 36), (Bytes{0xD4, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(end.begin() + 36, end.begin() + 44), (Bytes{0x64, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(end.begin() + 52, end.begin() + 60), (Bytes{0xC8, 0, 0, 0, 0, 0, 0, 0}));

    // Seven leading bytes, four bets of four bytes from 7, and one eight-byte amount at 23 make 7
    // + 16 + 8 = 31. A bet is thus narrower here than in bet_message.
    const Bytes bets = bet_relink_message({true, true, true, false}, 1, {1000, 0, 2000, 0}, 8000);
    ASSERT_EQ(bets.size(), 31u);
    EXPECT_EQ(Bytes(bets.begin(), bets.begin() + 7), (Bytes{1, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Bytes(bets.begin() + 7, bets.begin() + 11), (Bytes{0xE8, 0x03, 0, 0}));
    EXPECT_EQ(Bytes(bets.begin() + 15, bets.begin() + 19), (Bytes{0xD0, 0x07, 0, 0}));
    EXPECT_EQ(Bytes(bets.begin() + 23, bets.end()), (Bytes{0x40, 0x1F, 0, 0, 0, 0, 0, 0}));

    // The layout is 11 leading bytes, four bets of four bytes from 11, four hands of five cards
    // from 27, four mode bytes from 47 and 12 zeros from 51: 63 in all.
    const Bytes sorted = arrange_relink_message({true, false, true, false},
                                                2,
                                                {true, false, false, false},
                                                {500, 0, 0, 0},
                                                {Cards{0x01, 0x02, 0x03, 0x04, 0x05}, Cards{}, Cards{}, Cards{}},
                                                {7, 0, 0, 0});
    ASSERT_EQ(sorted.size(), 63u);
    EXPECT_EQ(Bytes(sorted.begin(), sorted.begin() + 11), (Bytes{1, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0}));
    EXPECT_EQ(Bytes(sorted.begin() + 11, sorted.begin() + 15), (Bytes{0xF4, 0x01, 0, 0}));
    EXPECT_EQ(Bytes(sorted.begin() + 27, sorted.begin() + 32), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(sorted[47], 7);
    EXPECT_EQ(Bytes(sorted.begin() + 51, sorted.end()), Bytes(12, 0));
}

TEST(BullWire, ClientMessagesAreReadOnlyAtTheirExactLength) {
    // Nine bytes is the one length taken, so one byte less and one byte more are both tried.
    EXPECT_FALSE(read_bet(Bytes(8)));
    EXPECT_FALSE(read_bet(Bytes(10)));
    const auto bet = read_bet(Bytes{1, 0xE8, 0x03, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->chair, 1);
    EXPECT_EQ(bet->amount, 1000);

    EXPECT_FALSE(read_rob(Bytes{0}));
    EXPECT_FALSE(read_rob(Bytes{0, 1, 0}));
    EXPECT_FALSE(read_rob(Bytes{0, 3})); // neither rob nor decline
    ASSERT_TRUE(read_rob(Bytes{2, 2}));
    // A decline is a message read successfully whose rob is false; callers must test the optional
    // first and the flag after.
    EXPECT_FALSE(read_rob(Bytes{2, 2})->rob);

    EXPECT_FALSE(read_arrange(Bytes(6)));
    EXPECT_FALSE(read_arrange(Bytes(8)));
    const auto arranged = read_arrange(Bytes{3, 0x0D, 0x1A, 0x03, 0x17, 0x2A, 0x0A});
    ASSERT_TRUE(arranged);
    EXPECT_EQ(arranged->chair, 3);
    EXPECT_EQ(arranged->cards, (Cards{0x0D, 0x1A, 0x03, 0x17, 0x2A}));
    EXPECT_EQ(arranged->mode, 10);

    EXPECT_FALSE(read_chat(Bytes(7)));
    ASSERT_TRUE(read_chat(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}));
    // The values are signed: four FF bytes read as -1, not as 4294967295.
    EXPECT_EQ((*read_chat(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0}))[0], -1);
    EXPECT_TRUE(read_scene_answer(Bytes{1, 0, 0, 0}));
    EXPECT_FALSE(read_scene_answer(Bytes{1, 0, 0}));
}

} // namespace
