// The lobby of the real client against the devserver, driven as a player would: after the logon, the room lists,
// each room limit, an entry up to the start of the game, notices, bills, the marquee and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>

#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

const std::string kScenario = LOBBY_SCENARIO;
const std::string kDefaultScenario = DEFAULT_SCENARIO;

class LobbyDriven : public ::testing::Test {
protected:
    /// Logged on as the scenario's first player, with the game icons on screen.
    void enter(const std::string& scenario = kScenario, const std::string& account = "lobbytest",
               const std::string& password = "lobby123") {
        lobby = std::make_unique<Lobby>(scenario);
        ASSERT_TRUE(lobby->enter_lobby(account, password));
    }
    void open_game(int kind) {
        ASSERT_TRUE(lobby->tap(showing("res/scene_room/207.png")));
        if (kind == 103) {
            ASSERT_TRUE(lobby->tap(named("CheckBox_103")));
        }
        ASSERT_TRUE(lobby->wait_for(handled_by("OnClickRoom")));
    }
    std::vector<std::string> card_names() { return texts_of(lobby->all(named("TextName"))); }
    /// Until the WebSocket service knows the player: the channel logs on once the lobby has started it.
    bool push(const std::string& json) { return lobby->control_until_ok("ws 20001 " + json); }
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(LobbyDriven, TheLogonEndsInTheLobbyWithTheTopBarTheGamesAndTheNoticeFlag) {
    enter();
    EXPECT_TRUE(lobby->wait_for(saying("关卡测试")));
    EXPECT_EQ(lobby->first(named("TextGold"))->text, "3000");
    EXPECT_TRUE(lobby->first(showing("res/scene_room/103.png")));
    EXPECT_EQ(lobby->first(named("CheckBoxGold"))->text, "[x]");
    // A notice of type 0 lights the hint instead of opening.
    EXPECT_TRUE(lobby->wait_for(named("ImageNoticeHint")));
    EXPECT_FALSE(lobby->first(handled_by("OnClickClose")));
    // Entries of panels that are not part of the client are not on screen.
    for (const char* name : {"ButtonShop", "ButtonBank", "ButtonFriend", "ButtonMore", "ButtonHeadSet"})
        EXPECT_FALSE(lobby->first(named(name))) << name;

    ASSERT_TRUE(lobby->tap(handled_by("OnClickNotice")));
    EXPECT_TRUE(lobby->wait_gone(named("ImageNoticeHint")));
    ASSERT_TRUE(lobby->wait_for(saying("春节活动开启")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickBack")));
    EXPECT_TRUE(lobby->wait_for(saying("正月初一至十五，每日登录领红包。")));
}

TEST_F(LobbyDriven, ANoticeOfAnotherTypeOpensByItself) {
    enter(kDefaultScenario, "wanglan", "123456");
    EXPECT_TRUE(lobby->wait_for(saying("服务器维护通知")));
    EXPECT_TRUE(lobby->first(saying("本周四 02:00 至 04:00 停服维护，请提前安排对局。")) ||
                lobby->first(handled_by("OnClickClose")));
    EXPECT_FALSE(lobby->first(named("ImageNoticeHint")));
    ASSERT_TRUE(lobby->tap(saying("知道了")));
    EXPECT_TRUE(lobby->wait_gone(saying("服务器维护通知")));
    EXPECT_TRUE(lobby->tap(showing("res/scene_room/207.png"))); // nothing is left over the lobby
    EXPECT_TRUE(lobby->wait_for(named("CheckBox_207")));
}

TEST_F(LobbyDriven, BothGamesListTheirOrdinaryRoomsWithOnlineCountsAndLimits) {
    enter();
    open_game(207);
    EXPECT_EQ(card_names(), (std::vector<std::string>{"金币下限", "金币上限", "积分下限", "积分上限"}));
    EXPECT_TRUE(lobby->first(showing("res/scene_room/room_friend.png"))); // the private tables' way in
    EXPECT_TRUE(lobby->first(saying("底分 100 · 在线 12")));
    EXPECT_TRUE(lobby->first(saying("准入 5000")));
    EXPECT_TRUE(lobby->first(showing("res/scene_room/room_back_2.png"))); // "积分上限" is of type 2
    ASSERT_TRUE(lobby->tap(named("CheckBox_103")));
    ASSERT_TRUE(lobby->wait_for(saying("畅玩场")));
    EXPECT_EQ(card_names(), (std::vector<std::string>{"魅力下限", "魅力上限", "畅玩场"}));
    EXPECT_FALSE(lobby->first(showing("res/scene_room/room_friend.png")));
    EXPECT_TRUE(lobby->first(saying("底分 100 · 在线 88")));
    EXPECT_TRUE(lobby->first(saying("不限金币")));
}

TEST_F(LobbyDriven, EachLimitRefusesWithItsOwnMessage) {
    // The logon tells the client the player's gold but not its score or charm, which stay 0 in the lobby: the
    // upper limits of those two are the room server's to refuse (the in-process entry tests hold the client's).
    struct Case {
        int kind;
        const char* room;
        const char* message;
    } cases[] = {
        {207, "金币下限", "您的金币少于5000，不能进入该房间，请明天来签到或马上充值"},
        {207, "金币上限", "您的金币多于2000，不能进入该房间"},
        {207, "积分下限", "您的积分少于60，不能进入该房间"},
        {103, "魅力下限", "您的魅力少于10，不能进入该房间"},
    };
    enter();
    open_game(207);
    for (const auto& c : cases) {
        if (c.kind == 103 && !lobby->first(saying("畅玩场"))) {
            ASSERT_TRUE(lobby->tap(named("CheckBox_103")));
        }
        ASSERT_TRUE(lobby->tap(saying(c.room))) << c.room;
        EXPECT_EQ(lobby->dialog_text(), c.message);
        EXPECT_FALSE(lobby->first(named("ImageLoading"))) << c.room; // nothing was sent
        ASSERT_TRUE(lobby->answer_dialog(true));
        ASSERT_TRUE(lobby->wait_gone(named("HostDialogText"))) << c.room;
    }
}

TEST_F(LobbyDriven, AnEntryOfABullRoomOpensTheBullTableAndLeavingItBuildsANewLobby) {
    enter();
    open_game(103);
    ASSERT_TRUE(lobby->tap(saying("畅玩场")));
    // The room logs the player on and seats it: the bull table replaces the lobby.
    ASSERT_TRUE(lobby->wait_scene("GameScene"));
    EXPECT_TRUE(lobby->wait_for(named("Button_OK"), 10s));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));
    // Leaving between rounds asks nothing and comes back to a new lobby, where the same room seats it again.
    ASSERT_TRUE(lobby->tap(handled_by("onClickBase")));
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnExitClick")));
    ASSERT_TRUE(lobby->wait_scene("RoomScene"));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));
    open_game(103);
    ASSERT_TRUE(lobby->tap(saying("畅玩场")));
    EXPECT_TRUE(lobby->wait_scene("GameScene"));
}

TEST_F(LobbyDriven, BillsFromTheWebSocketAreListedNewestFirst) {
    enter();
    const long now = static_cast<long>(std::time(nullptr));
    std::string records;
    for (int i = 0; i < 4; ++i) {
        if (i) records += ",";
        records += R"({"msec":)" + std::to_string(now - 3600 * (4 - i)) + R"(,"passwd":13579)" + std::to_string(i) +
                   R"(,"logid":)" + std::to_string(i + 1) + R"(,"kindid":)" + (i % 2 ? "103" : "207") +
                   R"(,"account0":"关卡测试","score0":)" + std::to_string(10 * i) + R"(,"account1":"岚岚","score1":)" +
                   std::to_string(-10 * i) + "}";
    }
    ASSERT_TRUE(push(R"({"cmd":"fgamehis","gamehis":[)" + records + "]}"));
    ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
    ASSERT_TRUE(lobby->tap(named("ButtonFBill")));
    ASSERT_TRUE(lobby->wait_for(saying("1"))); // the newest row is built last
    ASSERT_TRUE(lobby->settled(named("Text_IndexNum")));
    auto numbers = texts_of(top_down(lobby->all(named("Text_IndexNum"))));
    auto firsts = texts_of(top_down(lobby->all(named("Text_NickName_0"))));
    ASSERT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(firsts, (std::vector<std::string>{"关卡测试:30", "关卡测试:20", "关卡测试:10", "关卡测试:0"}));
    EXPECT_EQ(texts_of(top_down(lobby->all(named("Text_GameName")))),
              (std::vector<std::string>{"", "望岚麻将", "", "望岚麻将"})); // the bull game (103) has no name
    EXPECT_FALSE(lobby->first(named("Text_NickName_2")));                  // two players: two lines
}

TEST_F(LobbyDriven, ABroadcastRunsThroughTheMarquee) {
    enter();
    ASSERT_TRUE(
        push(R"({"cmd":"flobbychat","chat":{"userid":0,"faceid":0,"uright":0,"nick":"","msg":"今晚八点停服"}})"));
    EXPECT_TRUE(lobby->wait_for(saying("【系统消息】今晚八点停服"), 20s));
}

TEST_F(LobbyDriven, TheBackKeyClosesTheFirstOpenPageAndAsksBeforeLeaving) {
    enter();
    open_game(207);
    EXPECT_EQ(lobby->command("back"), "{}");
    EXPECT_TRUE(lobby->wait_gone(named("CheckBox_207")));
    ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/207.png")));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));

    ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
    ASSERT_TRUE(lobby->tap(named("ButtonFBill")));
    ASSERT_TRUE(lobby->wait_for(saying("战绩")));
    ASSERT_TRUE(lobby->settled(saying("战绩"))); // open once it has dropped all the way in
    EXPECT_EQ(lobby->command("back"), "{}");
    EXPECT_TRUE(lobby->wait_gone(saying("战绩")));
    EXPECT_FALSE(lobby->first(named("HostDialogText")));

    EXPECT_EQ(lobby->command("back"), "{}");
    EXPECT_EQ(lobby->dialog_text(), "是否确定退出游戏？");
    ASSERT_TRUE(lobby->answer_dialog(false)); // stays
    EXPECT_TRUE(lobby->wait_gone(named("HostDialogText")));
    EXPECT_EQ(lobby->scene(), "RoomScene");
    EXPECT_EQ(lobby->command("back"), "{}");
    ASSERT_EQ(lobby->dialog_text(), "是否确定退出游戏？");
    ASSERT_TRUE(lobby->answer_dialog(true)); // the app ends
    EXPECT_EQ(lobby->client().client().wait(10s), 0);
}
