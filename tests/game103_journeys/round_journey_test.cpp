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
const Cards kNoBullD = {0x3A, 0x1B, 0x06, 0x16, 0x27};
// K Q A A 3 of other suits, for the own seat.
const Cards kKingQueenAces = {0x3D, 0x0C, 0x01, 0x11, 0x13};
const Cards kKingQueenAcesB = {0x1D, 0x2C, 0x21, 0x31, 0x23};
// Three more bull-bull hands: 7 3 and three tens.
const Cards kBullBullB = {0x17, 0x23, 0x0D, 0x1C, 0x2B};
const Cards kBullBullC = {0x27, 0x33, 0x1D, 0x2C, 0x3B};
const Cards kBullBullD = {0x37, 0x03, 0x2D, 0x3C, 0x0B};
// Four fives and a king.
const Cards kBombOfFives = {0x05, 0x15, 0x25, 0x35, 0x0D};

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
    ASSERT_TRUE(wait_arranging(0x07));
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

TEST_F(RoundJourney, ADeclinedBankGoesToABotAndTheOwnBetLosesWithNoBull) {
    start(); // with this seed a bot robs the bank that the player declines
    stack({kKingQueenAces, kBullBullB, kBullBullC, kBullBullD});
    enter_room();
    ready();
    ASSERT_TRUE(lobby->tap(named("Button_norob"), 30s));
    EXPECT_TRUE(lobby->wait_for(named("NoRob_2")));
    ASSERT_TRUE(lobby->wait_for(named("BetBtn_1"), 30s));
    lobby->shot("game103_journeys", "table_bet");
    EXPECT_FALSE(lobby->first(inside("HeadNode_2", named("bankflag"))));
    // The room's base point 100 makes a bet base of 8000: the buttons offer 1000, 2000, 4000 and 8000.
    ASSERT_TRUE(lobby->tap(named("BetBtn_1")));
    auto chip = lobby->wait_for(inside("ChipNode_2", named("LabelDownChip")), 10s);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->text, "1000");
    EXPECT_TRUE(lobby->wait_gone(named("BetBtn_1")));

    ASSERT_TRUE(wait_arranging(0x3D));
    ASSERT_TRUE(lobby->tap(named("Button_noniu"), 20s));
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_0.png");
    // Every bot holds bull-bull: the banker's multiplier 4 takes four times the bet.
    EXPECT_EQ(result(2), "-4000");
    lobby->shot("game103_journeys", "table_lost");
    expect_no_refused_move();
}

TEST_F(RoundJourney, ABankThatNobodyRobsStaysWithTheFirstChairWhoseBombShowsAtTheDeal) {
    start("1280x720", "2", "2"); // with this seed every bot declines too
    stack({kBombOfFives, kKingQueenAcesB, kNoBullC, kNoBullD});
    enter_room();
    ready();
    ASSERT_TRUE(lobby->tap(named("Button_norob"), 30s));
    EXPECT_TRUE(lobby->wait_for(inside("HeadNode_2", named("bankflag")), 30s)) << "the bank is not the own";
    ASSERT_TRUE(wait_arranging(0x05));
    // The bomb is shown as soon as the deal ends, before anything is arranged.
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_11.png");
    lobby->shot("game103_journeys", "table_bomb");
    ASSERT_TRUE(lobby->tap(named("Button_tishi")));
    const std::string won = result(2);
    EXPECT_TRUE(starts_with(won, "+")) << won;
    expect_no_refused_move();
}

TEST_F(RoundJourney, TheNoBullButtonAsksToArrangeAgainWhenTheHandHoldsABull) {
    start("1280x720", "2", "2");
    stack({kBullBull, kKingQueenAcesB, kNoBullC, kNoBullD});
    enter_room();
    ready();
    ASSERT_TRUE(lobby->tap(named("Button_norob"), 30s));
    ASSERT_TRUE(wait_arranging(0x07));
    ASSERT_TRUE(lobby->tap(named("Button_noniu"), 20s));
    auto hint = lobby->wait_for(inside("Calculate", named("hint_text")));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text, "请重新排牌。。。");
    EXPECT_TRUE(lobby->first(named("Button_tishi"))) << "nothing was sent: the buttons stay";
    lobby->shot("game103_journeys", "table_arrange_again");
    ASSERT_TRUE(lobby->tap(named("Button_tishi")));
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_10.png");
    EXPECT_TRUE(starts_with(result(2), "+"));
}

TEST_F(RoundJourney, ASeatThatLetsEveryClockRunOutIsPlayedByTheTableAndLeavesAtOnceAfterwards) {
    start("1280x720", "4");
    stack({kKingQueenAces, kBullBullB, kBullBullC, kBullBullD});
    enter_room();
    ready();
    // No tap until the settlement: the table declines, bets the lowest option and arranges for the player.
    const std::string lost = result(2, 90s);
    EXPECT_TRUE(starts_with(lost, "-")) << lost;
    auto chip = lobby->first(inside("ChipNode_2", named("LabelDownChip")));
    ASSERT_TRUE(chip) << "the lowest bet was not placed for the player";
    EXPECT_EQ(chip->text, "1000");
    expect_no_refused_move();
    // Between rounds the exit needs no answer.
    tap_exit();
    EXPECT_TRUE(lobby->wait_scene("RoomScene"));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));
}

TEST_F(RoundJourney, LeavingDuringTheRoundAsksFirst) {
    start();
    stack({kKingQueenAces, kBullBullB, kBullBullC, kBullBullD});
    enter_room();
    ready();
    ASSERT_TRUE(lobby->wait_for(named("Button_norob"), 30s));
    tap_exit();
    EXPECT_EQ(lobby->dialog_text(), "现在离开将自动托管到本局游戏结束，确定要离开？");
    lobby->shot("game103_journeys", "table_leave_prompt");
    ASSERT_TRUE(lobby->answer_dialog(true));
    EXPECT_TRUE(lobby->wait_scene("RoomScene"));
}

} // namespace
} // namespace bull_journeys
