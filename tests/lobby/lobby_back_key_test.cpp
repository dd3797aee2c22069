// The lobby's back key on the real client: a full-screen page or the game tabs close first; the panels that lie
// over the lobby (settings and what it opens, notices) are not the back key's, so it asks before leaving.
#include <gtest/gtest.h>

#include <functional>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

constexpr const char* kQuitQuestion = "是否确定退出游戏？";

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        lobby = std::make_unique<Lobby>(LOBBY_SCENARIO);
        ASSERT_TRUE(lobby->enter_lobby("lobbytest", "lobby123"));
    }
    /// The back key asks the quit question; the player stays.
    void expect_quit_question() {
        ASSERT_EQ(lobby->command("back"), "{}");
        ASSERT_EQ(lobby->dialog_text(), kQuitQuestion);
        ASSERT_TRUE(lobby->answer_dialog(false));
        ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
        EXPECT_EQ(lobby->scene(), "RoomScene");
    }
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(BackKey, PanelsOverTheLobbyStayOpenAndTheQuitQuestionComes) {
    struct Case {
        const char* panel;
        std::function<bool(Lobby&)> open;
        Match open_mark; // on screen while the panel is open
        std::function<bool(Lobby&)> close;
    } cases[] = {
        {"settings",
         [](Lobby& l) { return l.tap(handled_by("OnClickSet")); },
         named("Slider_Music"),
         [](Lobby& l) { return l.command("tap 60 360") == "{}"; }},
        {"account switch",
         [](Lobby& l) { return l.tap(handled_by("OnClickSet")) && l.tap(named("Button_SwitchAccount")); },
         named("TextFieldAccount"),
         [](Lobby& l) {
             auto closes = l.all(named("ButtonClose"));
             return !closes.empty() && l.tap(closes.back()) && l.wait_gone(named("TextFieldAccount")) &&
                    l.command("tap 60 360") == "{}";
         }},
        {"notices",
         [](Lobby& l) { return l.tap(handled_by("OnClickNotice")); },
         saying("春节活动开启"),
         [](Lobby& l) { return l.command("tap 60 360") == "{}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(c.open(*lobby));
        ASSERT_TRUE(lobby->wait_for(c.open_mark));
        ASSERT_TRUE(lobby->settled(c.open_mark));
        expect_quit_question();
        EXPECT_TRUE(lobby->first(c.open_mark)); // still open
        ASSERT_TRUE(c.close(*lobby));
        ASSERT_TRUE(lobby->wait_gone(c.open_mark));
    }
    expect_quit_question(); // the bare lobby
}

TEST_F(BackKey, TheBillsPageAndTheGameTabsCloseInTurnBeforeTheQuestion) {
    // The bills page, then back: it rises, and the diamond plaza stays.
    ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
    ASSERT_TRUE(lobby->tap(named("ButtonFBill")));
    ASSERT_TRUE(lobby->wait_for(saying("战绩")));
    ASSERT_TRUE(lobby->settled(saying("战绩")));
    ASSERT_EQ(lobby->command("back"), "{}");
    EXPECT_TRUE(lobby->wait_gone(saying("战绩")));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));
    EXPECT_TRUE(lobby->first(named("ButtonFBill")));

    // A game's rooms with its tabs, then back: the game icons.
    ASSERT_TRUE(lobby->tap(named("CheckBoxGold")));
    ASSERT_TRUE(lobby->tap(showing("res/scene_room/207.png")));
    ASSERT_TRUE(lobby->wait_for(named("CheckBox_207")));
    ASSERT_EQ(lobby->command("back"), "{}");
    EXPECT_TRUE(lobby->wait_gone(named("CheckBox_207")));
    EXPECT_TRUE(lobby->wait_for(showing("res/scene_room/207.png")));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));

    // Then nothing is open: leaving is asked, and OK ends the app.
    ASSERT_EQ(lobby->command("back"), "{}");
    ASSERT_EQ(lobby->dialog_text(), kQuitQuestion);
    ASSERT_TRUE(lobby->answer_dialog(true));
    EXPECT_EQ(lobby->client().client().wait(10s), 0);
}
