// Whole rounds of the bull table played by taps from stacked decks: ready, rob or decline, bet, arrange by
// raising cards and the bull button, the showdown and the settlement with each seat's result.
#include "bull_journey.h"

namespace bull_journeys {
namespace {

// The own hand 7 3 K Q J: bull-bull with the pair 7 3.
const Cards kBullBull = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
// The bots' hands: no bull at all (K Q A A 3 and the like).
const Cards kNoBullA = {0x0D, 0x1C, 0x01, 0x11, 0x03};
const Cards kNoBullB = {0x1D, 0x2C, 0x21, 0x31, 0x23};
const Cards kNoBullC = {0x3D, 0x0C, 0x02, 0x12, 0x04};

class RoundJourney : public BullJourney {};

TEST_F(RoundJourney, ARobbedBankWithBullBullArrangedByTapsWinsTheSettlement) {
    start();
    stack({kBullBull, kNoBullA, kNoBullB, kNoBullC});
    enter_room();
    lobby->shot("game103_journeys", "table_start");
    ready();
    ASSERT_TRUE(lobby->wait_for(named("Button_rob"), 30s));
    lobby->shot("game103_journeys", "table_rob");
    ASSERT_TRUE(lobby->tap(named("Button_rob")));
    EXPECT_TRUE(lobby->wait_for(inside("HeadNode_2", named("bankflag")), 20s)) << "the bank did not fly to us";
    ASSERT_TRUE(lobby->wait_for(own_card(0x07), 40s));
    EXPECT_FALSE(lobby->first(named("BetBtn_1"))) << "the banker does not bet";
    ASSERT_TRUE(lobby->wait_for(named("Button_niu")));
    EXPECT_EQ(enabled("Button_niu"), false);

    // One king lights the first number only; K Q J make thirty and light the bull button.
    ASSERT_TRUE(lobby->tap(own_card(0x2D)));
    ASSERT_TRUE(lobby->wait_for(inside("Calculate", named("number_1"))));
    EXPECT_EQ(calculator(), "10");
    EXPECT_EQ(enabled("Button_niu"), false);
    for (std::uint8_t card : {0x3C, 0x0B}) ASSERT_TRUE(lobby->tap(own_card(card)));
    ASSERT_TRUE(lobby->wait_for(inside("Calculate", named("number_4"))));
    EXPECT_EQ(calculator(), "10 10 10 30");
    EXPECT_EQ(enabled("Button_niu"), true);
    lobby->shot("game103_journeys", "table_raised");

    ASSERT_TRUE(lobby->tap(named("Button_niu")));
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_10.png");
    EXPECT_EQ(result(2), "+28000");
    EXPECT_EQ(result(0), "-8000");
    EXPECT_EQ(result(1), "-4000");
    EXPECT_EQ(result(3), "-16000");
    lobby->shot("game103_journeys", "table_settled");
    expect_no_refused_move();
    expect_no_table_asset_missing();
}

} // namespace
} // namespace bull_journeys
