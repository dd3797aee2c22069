// The broadcast channel of the real client against the devserver, driven by taps: the marquee opens the panel
// with the lines stored so far, a typed line goes out, comes back from the service and shows in the panel and in
// the marquee, a bot's line arrives, and a refusal is shown in the message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

Match row_part(std::string name, std::string text) {
    return [name, text](const DrivenNode& n) { return n.name == name && n.text == text; };
}

class BroadcastDriven : public ::testing::Test {
protected:
    void SetUp() override {
        lobby = std::make_unique<Lobby>(LOBBY_SCENARIO);
        ASSERT_TRUE(lobby->enter_lobby("lobbytest", "lobby123"));
    }
    bool control_until_ok(const std::string& line) { return lobby->control_until_ok(line); }
    /// The y of a row part on screen (from the top), or -1.
    float y_of(const Match& match) {
        auto n = lobby->first(match);
        return n ? n->y : -1;
    }
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(BroadcastDriven, ALineGoesOutComesBackAndShowsInThePanelAndTheMarquee) {
    ASSERT_TRUE(control_until_ok("lobby 0 今晚八点停服维护"));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickScrollText")));
    ASSERT_TRUE(lobby->wait_for(row_part("TextChat", "今晚八点停服维护")));
    EXPECT_TRUE(lobby->first(row_part("TextName", "[系统消息]")));
    ASSERT_TRUE(lobby->settled(handled_by("OnBtnSend")));

    ASSERT_TRUE(lobby->tap(named("TextField_Input")));
    ASSERT_EQ(lobby->command("type 有人一起打麻将吗"), "{}");
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnSend")));
    ASSERT_TRUE(lobby->wait_for(row_part("TextChat", "有人一起打麻将吗")));
    EXPECT_TRUE(lobby->first(row_part("TextName", "关卡测试")));
    EXPECT_EQ(lobby->first(named("TextField_Input"))->text, ""); // the hint again
    // The newest line is on top.
    EXPECT_LT(y_of(row_part("TextChat", "有人一起打麻将吗")), y_of(row_part("TextChat", "今晚八点停服维护")));

    // A bot: a scenario player who is not logged on.
    ASSERT_EQ(lobby->control("lobby bot"), "{}");
    ASSERT_TRUE(lobby->wait_for(row_part("TextName", "富翁")));

    const char* build = std::getenv("WLQP_BUILD_DIR");
    const std::filesystem::path folder = std::filesystem::path(build ? build : "/tmp") / "screenshots" / "broadcast";
    std::filesystem::create_directories(folder);
    // Encoding the picture takes long in a sanitized build: a late answer would be read as the next one's.
    EXPECT_EQ(lobby->client().command("shot " + (folder / "broadcast_driven.png").string(), 60s), "{}");

    // The marquee runs its lines one after the other, the health advisory first.
    EXPECT_TRUE(lobby->wait_for(saying("【系统消息】今晚八点停服维护"), 40s));
    EXPECT_TRUE(lobby->wait_for(saying("关卡测试 说：有人一起打麻将吗"), 40s));

    // Other panels have close buttons of that name too.
    ASSERT_TRUE(lobby->tap([](const DrivenNode& n) {
        return n.handler == "OnClickClose" && n.path.find("Image_Broadcast_Back") != std::string::npos;
    }));
    EXPECT_TRUE(lobby->wait_gone(handled_by("OnBtnSend")));
}

TEST_F(BroadcastDriven, ARefusedLineIsShownInTheMessageBoxAndAddsNoRow) {
    ASSERT_TRUE(control_until_ok(R"(ws 20001 {"cmd":"flobbychat","rescode":2,"resmsg":"内容太长"})"));
    EXPECT_EQ(lobby->dialog_text(), "内容太长");
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickScrollText")));
    ASSERT_TRUE(lobby->wait_for(handled_by("OnBtnSend")));
    EXPECT_FALSE(lobby->first(named("TextChat")));
}
