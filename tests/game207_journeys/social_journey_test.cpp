// What the player says at the mahjong table, by taps: a typed line in the chat panel comes back in the own
// bubble and stays in the panel's history.
#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

class SocialJourney : public MahjongJourney {};

TEST_F(SocialJourney, ALineTypedInTheChatPanelShowsInTheOwnBubbleAndTheHistory) {
    start();
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(lobby->tap(named("ButtonChat")));
    ASSERT_TRUE(lobby->tap(handled_by("OnEventChat")));
    ASSERT_TRUE(lobby->tap(named("TextFieldChat")));
    const std::string line = "这把牌不错 good";
    lobby->command("type " + line);
    ASSERT_TRUE(lobby->tap(handled_by("OnClickSend")));
    auto bubble = lobby->wait_for(
        [&](const DrivenNode& n) {
            return (n.name == "TextChatLeft" || n.name == "TextChatRight") && Lobby::unwrapped(n.text) == line;
        },
        10s);
    ASSERT_TRUE(bubble);
    lobby->shot("game207_journeys", "chat_text");
    // The history keeps it, on the own (right) side.
    ASSERT_TRUE(lobby->tap(named("ButtonChat")));
    ASSERT_TRUE(lobby->tap(handled_by("OnEventChat")));
    auto kept = lobby->wait_for(inside("ScrollViewChat", named("TextChatRight")), 10s);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Lobby::unwrapped(kept->text), line);
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
