// Hands of the mahjong table played by taps from stacked walls: won on a discard, won self-drawn and lost, each
// ending on its result panel.
#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

// Bots that hold nothing worth claiming: single tiles apart from each other, so they neither call nor win early.
// The next chair (3) holds one west wind, the tile it parts with first.
const Tiles kNextChairWithWest = {0x43, 0x31, 0x33, 0x35, 0x37, 0x39, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
const Tiles kNextChairWithoutWest = {0x32, 0x31, 0x33, 0x35, 0x37, 0x39, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
const Tiles kOppositeChair = {0x11, 0x14, 0x17, 0x21, 0x24, 0x27, 0x31, 0x34, 0x37, 0x41, 0x45, 0x46, 0x29};
const Tiles kPreviousChair = {0x12, 0x15, 0x18, 0x22, 0x25, 0x28, 0x32, 0x35, 0x38, 0x42, 0x45, 0x41, 0x19};
// The own hand (the banker's 14): two runs of each of two suits, the west wind waiting for its pair, and a
// nine of characters to part with.
const Tiles kWaitingForWest = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x43, 0x29};
// The flipped tile (the wild one) is a white dragon that nobody holds.
const Tiles kFlipWhite = {0x47};

class HandJourney : public MahjongJourney {
protected:
    /// The result panel once it shows: its logo picture.
    std::string result_logo() {
        auto logo = lobby->wait_for(inside("ImageBack/ImageLogo", [](const DrivenNode&) { return true; }), 30s);
        return logo ? logo->picture : "";
    }
};

TEST_F(HandJourney, AWestWindDiscardedByTheNextChairWinsAfterTheHintsShowedTheWait) {
    start();
    stack(stacked_wall_hex({kWaitingForWest, kPreviousChair, kOppositeChair, kNextChairWithWest}, {0x38}, kFlipWhite));
    enter_room();
    ready_and_deal();
    // Either single tile parted with leaves a hand that waits: the hint over it gives the tiles left and the fans
    // (the three wild whites count among them).
    auto hint = lobby->wait_for(inside("HandMah2_12", named("TextCount")), 20s);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text, "胡6张");
    EXPECT_EQ(lobby->first(inside("HandMah2_12", named("TextMaxFan")))->text, "最大1番");
    EXPECT_TRUE(lobby->first(own_tile(0x29)));
    EXPECT_FALSE(lobby->first(inside("HandMah2_0", named("TextCount")))) << "a run's tile leaves no wait";
    lobby->shot("game207_journeys", "ready_hand_hints");

    ASSERT_TRUE(discard(0x29));
    ASSERT_TRUE(lobby->wait_for(handled_by("OnClickHu"), 30s)) << "the west wind brought no win";
    lobby->shot("game207_journeys", "win_offered");
    ASSERT_TRUE(lobby->tap(handled_by("OnClickHu")));
    EXPECT_TRUE(lobby->wait_for(banner("hu"), 5s));
    EXPECT_EQ(result_logo(), "res/rvmj/winlose/win.png");
    lobby->shot("game207_journeys", "won_on_discard");
    // The own row: a plain win of 1 chong, paid threefold by the discarder, who carries the mark.
    EXPECT_EQ(row_text(0, "TextFanType"), "胡");
    EXPECT_EQ(row_text(0, "TextFanNum"), "1冲");
    EXPECT_EQ(row_text(0, "TextWinLose"), "+300");
    EXPECT_EQ(row_text(3, "TextWinLose"), "-300");
    EXPECT_EQ(row_text(3, "TextLoseThree"), "包三家");
    EXPECT_EQ(row_text(1, "TextWinLose"), "+0");
    EXPECT_TRUE(lobby->first(inside("EndNode0", showing("res/rvmj/2/mingmah_43.png"))));
    const auto state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("refused"));
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

TEST_F(HandJourney, TheWestWindDrawnOnTheOwnSecondTurnWinsSelfDrawn) {
    start();
    // The bots draw single tiles they part with again; the own second draw is the west wind.
    stack(stacked_wall_hex({kWaitingForWest, kPreviousChair, kOppositeChair, kNextChairWithoutWest},
                           {0x38, 0x18, 0x28, 0x43},
                           kFlipWhite));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(discard(0x29));
    ASSERT_TRUE(lobby->wait_for(handled_by("OnClickHu"), 40s)) << "the drawn west wind brought no win";
    ASSERT_TRUE(lobby->tap(handled_by("OnClickHu")));
    EXPECT_TRUE(lobby->wait_for(banner("zimo"), 5s));
    EXPECT_EQ(result_logo(), "res/rvmj/winlose/win.png");
    lobby->shot("game207_journeys", "won_self_drawn");
    EXPECT_EQ(row_text(0, "TextWinLose"), "+" + std::to_string(3 * std::stoi(row_text(0, "TextFanNum")) * 100));
    EXPECT_NE(row_text(0, "TextFanType").find("自摸"), std::string::npos) << row_text(0, "TextFanType");
    for (int chair = 1; chair < 4; ++chair) {
        EXPECT_EQ(row_text(chair, "TextWinLose")[0], '-') << chair;
        EXPECT_FALSE(lobby->first(inside("EndNode" + std::to_string(chair), named("TextLoseThree"))));
    }
    EXPECT_TRUE(lobby->first(inside("EndNode0/ImageBack/ImageLogo", [](const DrivenNode&) { return true; })));
    expect_no_table_asset_missing();
}

TEST_F(HandJourney, TheOwnDiscardThatTheNextChairWaitsForLosesTheHand) {
    start();
    // The next chair holds four runs and a single nine of characters: the own nine completes its pair.
    const Tiles next_waits = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x17, 0x18, 0x19, 0x29};
    stack(stacked_wall_hex({kWaitingForWest, kPreviousChair, kOppositeChair, next_waits}, {}, kFlipWhite));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(discard(0x29));
    EXPECT_EQ(result_logo(), "res/rvmj/winlose/lost.png");
    lobby->shot("game207_journeys", "lost_hand");
    EXPECT_EQ(row_text(0, "TextLoseThree"), "包三家");
    EXPECT_EQ(row_text(0, "TextWinLose")[0], '-');
    EXPECT_EQ(row_text(3, "TextWinLose")[0], '+');
    EXPECT_FALSE(row_text(3, "TextFanNum").empty());
    expect_no_table_asset_missing();
}

// A wall on which nobody wins when the own chair is played by the table on every time-out: its flipped white
// dragon's other copies and every flower lie at the back, so no wild tile is ever drawn from the front.
constexpr const char* kDrawnWall =
    "343745192816151932244614161624123234171145231222353832333445431424393617374244183119192545313336"
    "123813331111322821273735464324221344133922412937154216463322252627212735432927154641361717143512"
    "282914382344362325431538262321314221413425394426131141182642293118281839474758475657545552534751";

TEST_F(HandJourney, TheWallRunsOutAndTheDrawnHandShowsItsImage) {
    start("8"); // fast turns, with keep-alives a debug build still answers in time
    ASSERT_EQ(lobby->control(std::string("deal room:207:1 0 2306 ") + kDrawnWall), R"({"table":0})");
    enter_room();
    ready_and_deal();
    // Nothing tapped: each own turn runs out and the table plays it.
    ASSERT_TRUE(lobby->wait_for(named("ImageLiuJu"), 120s)) << "no drawn hand";
    lobby->shot("game207_journeys", "drawn_hand");
    const auto state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("last"));
    EXPECT_FALSE(state["playing"].GetBool());
    for (const auto& change : state["last"].GetArray()) EXPECT_EQ(change.GetInt(), 0);
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
