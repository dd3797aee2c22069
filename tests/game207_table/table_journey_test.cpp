// The mahjong table of the real client against the devserver's table and its bots, reached and played by taps.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

const std::string kScenario = TABLE_SCENARIO;
constexpr const char* kRoom = "新手场";
constexpr const char* kLeaveInHand = "现在离开将自动托管到本局游戏结束，确定要离开？";

bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

/// The own drawn-tile slot holding a tile: the own turn to discard.
Match own_drawn_tile() {
    return [](const DrivenNode& n) { return n.name == "HandMah2_13" && starts_with(n.picture, "res/rvmj/2/handmah_"); };
}
/// Any own hand slot holding a tile.
Match own_tile() {
    return
        [](const DrivenNode& n) { return starts_with(n.name, "HandMah2_") && starts_with(n.picture, "res/rvmj/2/"); };
}

class TableJourney : public ::testing::Test {
protected:
    void start(const std::string& seed = "7", const std::string& size = "1280x720", const std::string& speed = "4") {
        lobby = std::make_unique<Lobby>(
            kScenario,
            size,
            std::vector<std::string>{},
            testing_support::DrivenClientOptions{.seed = seed, .extra_devserver_args = {"--speed", speed}});
        ASSERT_TRUE(lobby->enter_lobby("wanglan", "123456"));
    }
    /// From the lobby into the beginners' room: the room server seats the player at a table.
    void enter_room() {
        ASSERT_TRUE(lobby->tap(showing("res/scene_room/207.png")));
        ASSERT_TRUE(lobby->wait_for(handled_by("OnClickRoom")));
        ASSERT_TRUE(lobby->tap(saying(kRoom)));
        ASSERT_TRUE(lobby->wait_scene("GameScene"));
    }
    /// Ready, and the bots on the other chairs start a hand: the own tiles are dealt.
    void ready_and_deal() {
        ASSERT_TRUE(lobby->tap(named("ButtonReady"), 20s));
        ASSERT_TRUE(lobby->wait_for(own_tile(), 30s));
    }
    /// The server's view of the own table.
    rapidjson::Document table() {
        rapidjson::Document d;
        d.Parse(lobby->control("table room:207:1 0").c_str());
        return d;
    }
    /// Plays the own turns until the result panel shows: a win when offered, a pass on any other offer, and the
    /// drawn tile discarded by a tap that lifts it and a tap on the lifted tile; the table is shot after discard
    /// `shot_at`. Returns whether the panel showed.
    bool play_to_result(int& discards, int shot_at = -1, std::chrono::seconds limit = 240s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (lobby->first(named("ImageLogo"))) return true;
            auto_played = auto_played || lobby->first(named("ButtonCancelTuoGuan")).has_value();
            if (auto hu = lobby->first(handled_by("OnClickHu"))) {
                lobby->tap(*hu);
                continue;
            }
            if (auto pass = lobby->first(handled_by("OnClickCancel"))) {
                lobby->tap(*pass);
                lobby->wait_gone(handled_by("OnClickCancel"), 2s);
                continue;
            }
            if (auto drawn = lobby->first(own_drawn_tile())) {
                if (!lobby->settled(own_drawn_tile(), 2s, 100ms)) continue;
                drawn = lobby->first(own_drawn_tile());
                if (!drawn) continue;
                lobby->tap(*drawn); // lifts it
                if (!lobby->settled(own_drawn_tile(), 2s, 100ms)) continue;
                if (auto lifted = lobby->first(own_drawn_tile())) {
                    lobby->tap(*lifted); // plays it
                    if (lobby->wait_gone(own_drawn_tile(), 5s) && ++discards == shot_at) {
                        lobby->wait_for(named("none"), 1s); // the discard's flight lands
                        lobby->shot("game207", "table_in_hand");
                    }
                }
            }
        }
        return false;
    }
    std::unique_ptr<Lobby> lobby;
    bool auto_played = false; // the server took over a turn that ran out
};

TEST_F(TableJourney, AHandIsPlayedByTapsToItsResultPanel) {
    start("7", "1280x720", "2"); // turns long enough for every tap
    enter_room();
    // The scene slides in from the right: the room line is on screen once the slide has carried it in.
    EXPECT_TRUE(lobby->wait_for(named("TextRoomInfo"), 5s));
    ready_and_deal();
    ASSERT_TRUE(lobby->wait_for(own_drawn_tile(), 60s)) << "the own turn never came";
    int discards = 0;
    ASSERT_TRUE(play_to_result(discards, 2));
    EXPECT_GT(discards, 0);
    EXPECT_FALSE(auto_played);
    lobby->shot("game207", "hand_result");
    // One ready button on screen: the result panel's; the table's waits under the panel until it closes.
    const auto ready = lobby->all(named("ButtonReady"));
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_TRUE(lobby->centre_in_window(ready.front()));
    const rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("refused"));
    EXPECT_EQ(state["refused"].GetInt(), 0);
    EXPECT_GE(state["hands"].GetInt(), 1);
}

TEST_F(TableJourney, LeavingMidHandAsksThenTheChairPlaysOnAndTheRoomPutsThePlayerBack) {
    start();
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(lobby->tap(handled_by("OnClickToolbar")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickLeft")));
    EXPECT_EQ(lobby->dialog_text(), kLeaveInHand);
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_scene("RoomScene"));
    // The server keeps the chair and plays it while the player is away.
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("chairs"));
    EXPECT_TRUE(state["playing"].GetBool());
    bool still_seated = false;
    for (const auto& chair : state["chairs"].GetArray()) still_seated = still_seated || chair.GetInt() == 10001;
    EXPECT_TRUE(still_seated);

    // Back into the same room while that hand goes on: the hand is replayed at the own chair.
    ASSERT_TRUE(lobby->games_on_screen());
    enter_room();
    EXPECT_TRUE(lobby->wait_for(own_tile(), 20s));
    EXPECT_FALSE(lobby->first(named("ButtonReady")));
    lobby->shot("game207", "table_back_mid_hand");
}

TEST_F(TableJourney, TheBackKeyMidHandAsksTheSameAndNoStaysAtTheTable) {
    start();
    enter_room();
    ready_and_deal();
    EXPECT_EQ(lobby->command("back"), "{}");
    EXPECT_EQ(lobby->dialog_text(), kLeaveInHand);
    ASSERT_TRUE(lobby->answer_dialog(false));
    EXPECT_TRUE(lobby->wait_gone(named("HostDialogText")));
    EXPECT_EQ(lobby->scene(), "GameScene");
}

TEST_F(TableJourney, AutoPlayIsTurnedOnFromTheToolbarAndOffByItsButton) {
    start();
    enter_room();
    ready_and_deal();
    ASSERT_TRUE(lobby->tap(handled_by("OnClickToolbar")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickTuoGuan")));
    // The toolbar stays open over the table until a tap beside it.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickSpace")));
    ASSERT_TRUE(lobby->wait_gone(handled_by("OnClickSpace")));
    // The server plays the chair and says so; the cancel button shows until it is tapped.
    ASSERT_TRUE(lobby->wait_for(named("ButtonCancelTuoGuan"), 20s));
    ASSERT_TRUE(lobby->settled(named("ButtonCancelTuoGuan")));
    lobby->shot("game207", "auto_play");
    ASSERT_TRUE(lobby->tap(named("ButtonCancelTuoGuan")));
    EXPECT_TRUE(lobby->wait_gone(named("ButtonCancelTuoGuan"), 10s));
}

TEST_F(TableJourney, APhraseFromTheChatPanelComesBackInTheOwnBubbleWithItsVoice) {
    start();
    enter_room();
    ASSERT_TRUE(lobby->tap(named("ButtonChat")));
    ASSERT_TRUE(lobby->tap(handled_by("OnEventTalk")));
    ASSERT_TRUE(lobby->tap(named("ImageChat_0")));
    // Nothing is shown locally: the bubble comes with the server's echo.
    const std::string phrase = "大家好，很高兴见到各位！";
    auto bubble = lobby->wait_for(
        [&](const DrivenNode& n) {
            return (n.name == "TextChatLeft" || n.name == "TextChatRight") && Lobby::unwrapped(n.text) == phrase;
        },
        10s);
    ASSERT_TRUE(bubble);
    lobby->shot("game207", "chat_phrase");
}

TEST_F(TableJourney, AnEmotionFromTheChatPanelPlaysAtTheOwnSeat) {
    start();
    enter_room();
    ASSERT_TRUE(lobby->tap(named("ButtonChat")));
    ASSERT_TRUE(lobby->tap(handled_by("OnEventEmotion")));
    ASSERT_TRUE(lobby->tap(named("ImageEmotion_3")));
    auto played =
        lobby->wait_for([](const DrivenNode& n) { return starts_with(n.picture, "res/sprite_public/emotion/"); }, 10s);
    ASSERT_TRUE(played);
    lobby->shot("game207", "emotion");
}

TEST_F(TableJourney, TheTableFitsFourThreeAndTwentyNine) {
    for (const char* size : {"960x720", "1600x720"}) {
        SCOPED_TRACE(size);
        start("7", size);
        enter_room();
        ready_and_deal();
        ASSERT_TRUE(lobby->wait_for(named("TextTime"), 5s));
        const auto ready = lobby->first(own_tile());
        ASSERT_TRUE(ready);
        EXPECT_TRUE(lobby->centre_in_window(*ready));
        lobby->shot("game207", std::string("table_") + size);
        lobby.reset();
    }
}

} // namespace
