// A reconnect mid-hand: the room connection of the client is taken over (the same player logs on elsewhere),
// and the player comes back to the own table with the hand replayed.
#include "guest_connection.h"
#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

class ReconnectJourney : public MahjongJourney {};

TEST_F(ReconnectJourney, TheClientLogsOnAgainAndIsBackAtItsChairMidHandOnAutoPlayUntilItTakesOver) {
    start("2");
    const std::uint16_t port = room_port(*lobby, "room:207:1");
    ASSERT_NE(port, 0);
    enter_room();
    ready_and_deal();
    // Another logon of the same player closes the client's room connection; that one goes at once, so the chair
    // is the table's to play until the client is back.
    auto other = logged_on_guest(port, 10001, "123456");
    other->close();
    other.reset();
    // The client logs on again by itself: the hand is replayed at the own chair, still on auto-play from the
    // leaving, until the player takes it back.
    ASSERT_TRUE(lobby->wait_for(named("ButtonCancelTuoGuan"), 20s)) << "not back on auto-play";
    EXPECT_EQ(lobby->scene(), "GameScene");
    EXPECT_TRUE(lobby->first(any_own_tile()));
    EXPECT_FALSE(lobby->first(named("ButtonReady")));
    lobby->shot("game207_journeys", "reconnected_mid_hand");
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("chairs"));
    EXPECT_TRUE(state["playing"].GetBool());
    EXPECT_EQ(state["chairs"][0].GetInt(), 10001);
    ASSERT_TRUE(lobby->tap(named("ButtonCancelTuoGuan")));
    EXPECT_TRUE(lobby->wait_gone(named("ButtonCancelTuoGuan"), 10s));
    // The own next turn is played by taps again.
    const Match drawn = [](const DrivenNode& n) {
        return n.name == "HandMah2_13" && starts_with(n.picture, "res/rvmj/2/handmah_");
    };
    // Or the hand ends first: the result panel shows instead, until the ready clock sends an unready player away.
    const Match logo = named("ImageLogo");
    const auto turn = lobby->wait_for([&](const DrivenNode& n) { return drawn(n) || logo(n); }, 60s);
    ASSERT_TRUE(turn) << "neither the own turn nor the hand's end";
    if (turn->name == "ImageLogo") return;
    const std::string picture = turn->picture;
    std::uint8_t tile = 0;
    ASSERT_EQ(std::sscanf(picture.c_str(), "res/rvmj/2/handmah_%2hhx.png", &tile), 1);
    EXPECT_TRUE(discard(tile));
    state = table();
    EXPECT_EQ(state["refused"].GetInt(), 0);
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
