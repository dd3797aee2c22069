// A room connection that drops mid-hand, as a network fault drops it: the client notices, enters the room again
// by itself and is back at its own chair with its own hand, on auto-play until the player takes the chair back.
#include <algorithm>

#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

// Bots that hold nothing the own hand claims or wins on, and draws that change nothing for it: the own hand stays
// what the deal made it until its next turn.
const Tiles kNextChair = {0x32, 0x31, 0x33, 0x35, 0x37, 0x39, 0x17, 0x19, 0x27, 0x42, 0x42, 0x46, 0x46};
const Tiles kOppositeChair = {0x11, 0x14, 0x17, 0x21, 0x24, 0x27, 0x31, 0x34, 0x37, 0x41, 0x45, 0x46, 0x29};
const Tiles kPreviousChair = {0x12, 0x15, 0x18, 0x22, 0x25, 0x28, 0x32, 0x35, 0x38, 0x42, 0x45, 0x41, 0x19};
// The banker's 14: it parts with the nine of dots first; its next draw is a nine of characters.
const Tiles kOwnHand = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x43, 0x29};
constexpr std::uint8_t kFirstDiscard = 0x29;
constexpr std::uint8_t kOwnNextDraw = 0x19;
const Tiles kDraws = {0x38, 0x39, 0x37, kOwnNextDraw};
const Tiles kFlipWhite = {0x47};

class DroppedReconnectJourney : public MahjongJourney {
protected:
    /// The own tiles standing in the hand, in order.
    Tiles own_hand() {
        Tiles tiles;
        for (const DrivenNode& node : lobby->all(any_own_tile())) {
            unsigned tile = 0;
            if (std::sscanf(node.picture.c_str(), "res/rvmj/2/handmah_%2x.png", &tile) == 1)
                tiles.push_back(static_cast<std::uint8_t>(tile));
        }
        std::sort(tiles.begin(), tiles.end());
        return tiles;
    }
};

TEST_F(DroppedReconnectJourney, TheClientEntersAgainByItselfAndIsBackAtItsChairWithItsHand) {
    start("1");
    stack(stacked_wall_hex({kOwnHand, kPreviousChair, kOppositeChair, kNextChair}, kDraws, kFlipWhite));
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(discard(kFirstDiscard));
    Tiles kept = kOwnHand;
    kept.erase(std::find(kept.begin(), kept.end(), kFirstDiscard));
    std::sort(kept.begin(), kept.end());
    ASSERT_TRUE(lobby->settled(any_own_tile(), 3s, 150ms));
    ASSERT_EQ(own_hand(), kept);

    // The server drops the connection while the bots play their turns: the chair is the table's to play.
    ASSERT_EQ(lobby->control("drop room:207:1 10001"), "{}");
    ASSERT_TRUE(lobby->wait_for(saying("重新连接游戏成功"), 20s)) << "the client did not enter again";
    ASSERT_TRUE(lobby->wait_for(named("ButtonCancelTuoGuan"), 20s)) << "not back on auto-play";
    EXPECT_EQ(lobby->scene(), "GameScene");
    EXPECT_FALSE(lobby->first(named("ButtonReady")));
    // The hand replayed is its own: the tiles it kept, with its next draw when its turn has come meanwhile.
    ASSERT_TRUE(lobby->settled(any_own_tile(), 3s, 150ms));
    Tiles with_draw = kept;
    with_draw.insert(std::upper_bound(with_draw.begin(), with_draw.end(), kOwnNextDraw), kOwnNextDraw);
    const Tiles shown = own_hand();
    EXPECT_TRUE(shown == kept || shown == with_draw) << "the hand shown is not the one it held";
    // The table had moved on while the client was away: the own discard lies among its discards and no longer
    // stands enlarged in the middle.
    const Match discarded = [](const DrivenNode& n) {
        return starts_with(n.name, "PlayedMah2_") && n.picture == "res/rvmj/2/mingmah_29.png";
    };
    EXPECT_TRUE(lobby->first(discarded)) << "the own discard is not among the own discards";
    EXPECT_FALSE(lobby->first([](const DrivenNode& n) {
        return n.name == "PlayingMah2" && n.picture == "res/rvmj/2/mingmah_29.png";
    })) << "the own discard still stands enlarged, its flight lost with the connection";
    // The replayed flip flies from the banker's place and spins face down, then shows its face where it stays.
    const Match flipped = [](const DrivenNode& n) {
        return n.name == "FanPaiMah" && n.picture == "res/rvmj/2/mingmah_47.png";
    };
    ASSERT_TRUE(lobby->wait_for(flipped, 5s)) << "the flipped tile does not show its face";
    ASSERT_TRUE(lobby->settled(flipped, 3s, 150ms));
    lobby->shot("game207_journeys", "dropped_and_back_mid_hand");
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("chairs"));
    EXPECT_TRUE(state["playing"].GetBool());
    EXPECT_EQ(state["chairs"][0].GetInt(), 10001);

    // The player takes the chair back and plays its next turn by taps: the draw it was dealt.
    ASSERT_TRUE(lobby->tap(named("ButtonCancelTuoGuan")));
    ASSERT_TRUE(lobby->wait_gone(named("ButtonCancelTuoGuan"), 10s));
    const Match drawn = [](const DrivenNode& n) {
        return n.name == "HandMah2_13" && n.picture == own_tile_picture(kOwnNextDraw);
    };
    ASSERT_TRUE(lobby->wait_for(drawn, 60s)) << "the own next draw did not come";
    EXPECT_TRUE(discard(kOwnNextDraw));
    state = table();
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
