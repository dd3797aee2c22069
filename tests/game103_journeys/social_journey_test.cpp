// What the player says and keeps at the bull table, by taps: a quick phrase comes back in the own bubble, a typed
// line too, and stays in the chat window's history; a capture of the table goes to the gallery.
#include <filesystem>

#include "bull_journey.h"

namespace bull_journeys {
namespace {

class SocialJourney : public BullJourney {};

/// A bubble over a head that says `text`.
Match bubble_saying(const std::string& text) {
    return [text](const DrivenNode& n) {
        return (n.name == "TextChatLeft" || n.name == "TextChatRight") && Lobby::unwrapped(n.text) == text;
    };
}

TEST_F(SocialJourney, APhraseAndATypedLineComeBackInTheOwnBubbleAndTheLineStaysInTheHistory) {
    start();
    enter_room();
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnChatClick")));
    ASSERT_TRUE(lobby->tap(named("CheckBoxTalk")));
    ASSERT_TRUE(lobby->tap(named("ImageChat_3")));
    ASSERT_TRUE(lobby->wait_for(bubble_saying("牛牛来了，挡都挡不住！"), 10s));
    lobby->shot("game103_journeys", "chat_phrase");

    ASSERT_TRUE(lobby->tap(handled_by("OnBtnChatClick")));
    ASSERT_TRUE(lobby->tap(named("CheckBoxChat")));
    ASSERT_TRUE(lobby->tap(named("TextFieldChat")));
    const std::string line = "这把要通杀 go";
    lobby->command("type " + line);
    ASSERT_TRUE(lobby->tap(handled_by("OnClickSend")));
    ASSERT_TRUE(lobby->wait_for(bubble_saying(line), 10s));
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnChatClick")));
    ASSERT_TRUE(lobby->tap(named("CheckBoxChat")));
    auto kept = lobby->wait_for(inside("ScrollViewChat", named("TextChatRight")), 10s);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Lobby::unwrapped(kept->text), line);
    lobby->shot("game103_journeys", "chat_history");
    expect_no_table_asset_missing();
}

TEST_F(SocialJourney, TheCaptureButtonSavesTheTableToTheGallery) {
    start();
    enter_room();
    ASSERT_TRUE(lobby->tap(named("ButtonCapture")));
    EXPECT_TRUE(lobby->wait_for(saying("截图成功，请到相册里面查看"), 10s));
    EXPECT_TRUE(lobby->wait_for(named("ButtonCapture"))) << "the button comes back";
    const std::filesystem::path data = lobby->client().dir() / "client";
    EXPECT_TRUE(std::filesystem::exists(data / "screen.png"));
    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "gallery")) {
        saved += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(saved, 1);
}

} // namespace
} // namespace bull_journeys
