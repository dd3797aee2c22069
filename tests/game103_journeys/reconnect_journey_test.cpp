// A reconnect mid-round: the room connection of the client is taken over (the same player logs on elsewhere),
// the client goes back to the lobby with the message, and the player comes back to the own chair by taps with
// the round rebuilt from the arrange phase's record.
#include "bull_journey.h"
#include "guest_connection.h"

namespace bull_journeys {
namespace {

using mahjong_journeys::logged_on_guest;
using mahjong_journeys::room_port;

const Cards kBullBull = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
const Cards kOthers[] = {
    {0x0D, 0x1C, 0x01, 0x11, 0x03}, {0x1D, 0x2C, 0x21, 0x31, 0x23}, {0x3D, 0x0C, 0x02, 0x12, 0x04}};

class ReconnectJourney : public BullJourney {};

TEST_F(ReconnectJourney, ThePlayerWhoseConnectionWasTakenComesBackToItsChairMidRound) {
    start("1280x720", "1"); // rounds slow enough for the way back through the lobby
    const std::uint16_t port = room_port(*lobby, "room:103:1");
    ASSERT_NE(port, 0);
    stack({kBullBull, kOthers[0], kOthers[1], kOthers[2]});
    enter_room();
    ready();
    ASSERT_TRUE(lobby->wait_for(named("Button_rob"), 30s));

    auto other = logged_on_guest(port, 10001, "123456");
    other->close();
    other.reset();
    // The closed room connection takes the table away with its message; the table plays the chair meanwhile
    // (it declines the bank and bets the lowest option).
    ASSERT_TRUE(lobby->wait_scene("RoomScene"));
    ASSERT_TRUE(lobby->games_on_screen());
    EXPECT_EQ(lobby->dialog_text(), "网络连接已断开，请尝试重新进入房间。");
    ASSERT_TRUE(lobby->tap(named("HostDialogOk")));

    // Back by taps: the table kept the chair and rebuilds the round at it from its phase's record.
    enter_room();
    auto chip = lobby->wait_for(inside("ChipNode_2", named("LabelDownChip")), 20s);
    ASSERT_TRUE(chip) << "the own bet was not shown again";
    EXPECT_EQ(chip->text, "1000");
    EXPECT_FALSE(lobby->first(named("Button_OK"))) << "no ready button mid-round";
    ASSERT_TRUE(lobby->wait_for(own_card(0x07), 30s)) << "the own cards were not shown";
    lobby->shot("game103_journeys", "reconnected_mid_round");
    if (lobby->wait_for(named("Button_tishi"), 3s)) {
        ASSERT_TRUE(lobby->tap(named("Button_tishi")));
    }
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_10.png");
    const std::string won = result(2);
    EXPECT_TRUE(starts_with(won, "+")) << won;
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("chairs"));
    EXPECT_EQ(state["chairs"][0].GetInt(), 10001);
    EXPECT_EQ(state["refused"].GetInt(), 0);
}

} // namespace
} // namespace bull_journeys
