// The lobby's more menu and its pages in the real client against the devserver, driven by taps: each page opens
// and closes, the rules page shows each game's rules, the history page, the update entry, and the bills that
// the devserver's answer to the open-round query fills. Screenshots go to <build>/screenshots/more/.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lobby_drive.h"
#include "temp_folder.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

Match both(Match a, Match b) {
    return [a, b](const DrivenNode& n) { return a(n) && b(n); };
}
Match containing(std::string text) {
    return [text](const DrivenNode& n) { return n.text.find(text) != std::string::npos; };
}

/// The scenario of this folder with `extra` members merged in, written to a file of its own.
class Scenario {
public:
    explicit Scenario(const std::string& extra = "{}") : folder_("more_scenario_") {
        std::ifstream in(MORE_SCENARIO);
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document base, add;
        base.Parse(text.str().c_str());
        add.Parse(extra.c_str());
        for (auto& member : add.GetObject()) {
            if (base.HasMember(member.name)) base.RemoveMember(member.name);
            base.AddMember(rapidjson::Value(member.name, base.GetAllocator()),
                           rapidjson::Value(member.value, base.GetAllocator()),
                           base.GetAllocator());
        }
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        base.Accept(writer);
        path_ = (folder_.path() / "scenario.json").string();
        std::ofstream(path_) << out.GetString();
    }
    const std::string& path() const { return path_; }

private:
    testing_support::TempFolder folder_;
    std::string path_;
};

/// The more menu's update entry, which nothing else shows (the lobby's top bar has a help button of its own).
const Match kMenu = named("ButtonUpdate");

/// The update panel that the logon road and the lobby offer by themselves once a day, closed when it shows.
void close_update_offer(Lobby& lobby, std::chrono::milliseconds patience) {
    if (!lobby.wait_for(handled_by("OnClickDownload"), patience)) return;
    lobby.settled(handled_by("OnClickDownload"));
    auto closes = lobby.all(handled_by("OnClickClose"));
    if (!closes.empty()) lobby.tap(closes.back());
    lobby.wait_gone(handled_by("OnClickDownload"));
}

class MorePages : public ::testing::Test {
protected:
    void enter(const Scenario& scenario, bool update_offered = false) {
        lobby = std::make_unique<Lobby>(scenario.path());
        ASSERT_TRUE(lobby->ready());
        if (update_offered) {
            // The logon road offers the waiting update before it goes on to the lobby.
            ASSERT_TRUE(lobby->send_logon("moretest", "more123"));
            EXPECT_NE(lobby->dialog_text().find("是否马上升级"), std::string::npos);
            ASSERT_TRUE(lobby->answer_dialog(false));
            ASSERT_TRUE(lobby->wait_scene("RoomScene"));
        } else {
            ASSERT_TRUE(lobby->logon("moretest", "more123"));
        }
        ASSERT_TRUE(lobby->games_on_screen());
    }
    void open_menu() {
        ASSERT_TRUE(lobby->tap(handled_by("OnClickService")));
        ASSERT_TRUE(lobby->wait_for(kMenu));
        ASSERT_TRUE(lobby->settled(kMenu));
    }
    /// Taps the topmost of the matching nodes (a page lies over the menu, each with its own close and cover).
    bool tap_top(const Match& match) {
        auto nodes = lobby->all(match);
        return !nodes.empty() && lobby->tap(nodes.back());
    }
    /// A tap on the dark cover, left of the side panels.
    bool tap_cover() {
        auto covers = lobby->all(handled_by("OnClickSpace"));
        if (covers.empty()) return false;
        return lobby->command("tap 120 360") == "{}";
    }
    std::string shot(const std::string& name) { return lobby->shot("more", name); }
    bool push(const std::string& json) { return lobby->control_until_ok("ws 30001 " + json); }
    std::unique_ptr<Lobby> lobby;
};

} // namespace

TEST_F(MorePages, TheMenuOpensEachPageAndEachPageCloses) {
    Scenario scenario;
    enter(scenario);
    open_menu();
    auto tip = lobby->first(named("Text_tip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, "最新版本(101)");
    EXPECT_FALSE(lobby->first(named("Image_updatehint")));
    for (const char* entry : {"客服帮助", "更多游戏", "游戏规则", "历史记录", "版本更新"})
        EXPECT_TRUE(lobby->first(saying(entry))) << entry;
    shot("more_menu");
    // Without an update waiting the update entry does not react.
    ASSERT_TRUE(lobby->tap(named("ButtonUpdate")));
    EXPECT_FALSE(lobby->wait_for(handled_by("OnClickDownload"), 1500ms));

    // Help: the service chat opens outside the app; a tap on the cover closes the page, the menu stays.
    ASSERT_TRUE(lobby->tap(saying("客服帮助")));
    ASSERT_TRUE(lobby->wait_for(handled_by("OnClickQQ")));
    ASSERT_TRUE(lobby->settled(handled_by("OnClickQQ")));
    shot("help");
    ASSERT_TRUE(lobby->tap(handled_by("OnClickQQ")));
    EXPECT_NE(lobby->dialog_text().find("mqqwpa://im/chat?chat_type=wpa&uin=800000207"), std::string::npos);
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
    ASSERT_TRUE(tap_cover());
    EXPECT_TRUE(lobby->wait_gone(handled_by("OnClickQQ")));
    EXPECT_TRUE(lobby->first(kMenu));

    // More games: a sibling's store page; its return button leaves the menu open.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickGameList")));
    ASSERT_TRUE(lobby->wait_for(handled_by("OnClickKRVMJ")));
    ASSERT_TRUE(lobby->settled(handled_by("OnClickKRVMJ")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickKRVMJ")));
    EXPECT_NE(lobby->dialog_text().find("https://store.example.com/app?pkgname=com.qintar.KRVMJ"), std::string::npos);
    ASSERT_TRUE(lobby->answer_dialog(true));
    ASSERT_TRUE(lobby->wait_gone(named("HostDialogText")));
    ASSERT_TRUE(tap_top(handled_by("OnClickReturn")));
    EXPECT_TRUE(lobby->wait_gone(handled_by("OnClickKRVMJ")));
    EXPECT_TRUE(lobby->first(kMenu));

    // History: the local page; closed at once, it opens again in its place without sliding.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickHis")));
    ASSERT_TRUE(lobby->wait_for(saying("在哪里查看")));
    ASSERT_TRUE(lobby->settled(saying("在哪里查看")));
    shot("history");
    ASSERT_TRUE(tap_top(handled_by("OnClickClose")));
    EXPECT_TRUE(lobby->wait_gone(saying("在哪里查看"), 1s));
    EXPECT_TRUE(lobby->first(kMenu));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickHis")));
    auto at_once = lobby->wait_for(saying("在哪里查看"), 2s);
    ASSERT_TRUE(at_once);
    ASSERT_TRUE(lobby->settled(saying("在哪里查看")));
    EXPECT_EQ(lobby->first(saying("在哪里查看"))->x, at_once->x);
    ASSERT_TRUE(tap_top(handled_by("OnClickReturn")));
    EXPECT_TRUE(lobby->wait_gone(saying("在哪里查看")));

    // The menu's own close hides it at once, once the history page has slid away.
    for (auto end = std::chrono::steady_clock::now() + 5s;
         lobby->all(named("ImageMoreBack")).size() > 1 && std::chrono::steady_clock::now() < end;) {}
    ASSERT_TRUE(tap_top(handled_by("OnClickClose")));
    EXPECT_TRUE(lobby->wait_gone(kMenu, 1s));
    EXPECT_EQ(lobby->scene(), "RoomScene");
}

TEST_F(MorePages, TheRulesPageShowsEachGamesRulesAndStepsBackToTheChoice) {
    Scenario scenario;
    enter(scenario);
    open_menu();
    ASSERT_TRUE(lobby->tap(handled_by("OnClickGameRule")));
    ASSERT_TRUE(lobby->wait_for(named("ButtonWLMJ")));
    ASSERT_TRUE(lobby->settled(named("ButtonWLMJ")));
    shot("rules_choice");

    struct Game {
        const char* button;
        const char* title;
        const char* deep; // a heading further down, reached by dragging
        const char* shot;
    };
    for (const Game& game : {Game{"ButtonWLMJ", "望岚麻将 · 玩法规则", "四、番型与冲数", "rules_207"},
                             Game{"ButtonNiuNiu", "牛牛 · 玩法规则", "五、牌型大小与倍数", "rules_103"}}) {
        ASSERT_TRUE(lobby->tap(named(game.button)));
        ASSERT_TRUE(lobby->wait_for(saying(game.title))) << game.title;
        EXPECT_FALSE(lobby->first(named("ButtonWLMJ")));
        EXPECT_FALSE(lobby->first(named("ButtonNiuNiu")));
        shot(game.shot);
        bool reached = false;
        for (int i = 0; i < 12 && !reached; ++i) {
            lobby->command("drag 1000 620 1000 200");
            reached = lobby->first(saying(game.deep)).has_value();
        }
        EXPECT_TRUE(reached) << game.deep;
        // Outside the panel: back to the two games, the page still open.
        ASSERT_TRUE(tap_cover());
        EXPECT_TRUE(lobby->wait_for(named("ButtonWLMJ"), 2s));
        EXPECT_FALSE(lobby->first(saying(game.title)));
    }
    // With the choice showing, a tap outside closes the page and leaves the menu.
    ASSERT_TRUE(tap_cover());
    EXPECT_TRUE(lobby->wait_gone(named("ButtonWLMJ")));
    EXPECT_TRUE(lobby->first(kMenu));
}

TEST_F(MorePages, AWaitingUpdateLightsTheEntryWhichOpensTheUpdatePanel) {
    Scenario scenario(R"({"versions":{"bv":"101","av":"102"}})");
    enter(scenario, true);
    close_update_offer(*lobby, 3s);
    open_menu();
    auto tip = lobby->first(named("Text_tip"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, "更新版本(102)");
    EXPECT_TRUE(lobby->first(named("Image_updatehint")));
    shot("more_menu_update");
    ASSERT_TRUE(lobby->tap(named("ButtonUpdate")));
    EXPECT_TRUE(lobby->wait_for(handled_by("OnClickDownload")));
}

TEST_F(MorePages, TheBillsShowTheRoundsTheServiceAnswersForTheOpenRounds) {
    const long now = static_cast<long>(std::time(nullptr));
    const long k1 = now - 7200, k2 = now - 3600, k3 = now - 600, open = now - 60;
    std::ostringstream rounds;
    rounds << R"({"game_rounds":[)"
           << R"({"key":)" << k1 << R"(,"table":135790,"players":[{"id":30001,"score":120},{"id":30002,"score":30},)"
           << R"({"id":30003,"score":-60},{"id":30004,"score":-90}]},)"
           << R"({"key":)" << k2 << R"(,"table":135791,"kind":103,"players":[{"id":30001,"score":-40},)"
           << R"({"id":30002,"score":40}]},)"
           << R"({"key":)" << k3 << R"(,"table":135792,"players":[{"id":30001,"score":15},{"id":30003,"score":-15}]},)"
           << R"({"key":)" << open << R"(,"table":135793,"finished":false,"players":[{"id":30001},{"id":30002}]}]})";
    Scenario scenario(rounds.str());
    enter(scenario);
    // The rounds the player took part in, as a table records them when they start.
    std::ostringstream started;
    started << R"({"cmd":"fgamehis","gamehis":[)";
    const long keys[] = {k1, k2, k3, open};
    for (int i = 0; i < 4; ++i)
        started << (i ? "," : "") << R"({"msec":)" << keys[i] << R"(,"passwd":13579)" << i << "}";
    started << "]}";
    ASSERT_TRUE(push(started.str()));

    ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
    ASSERT_TRUE(lobby->tap(named("ButtonFBill")));
    ASSERT_TRUE(lobby->wait_for(both(named("Text_IndexNum"), saying("3")), 15s));
    ASSERT_TRUE(lobby->settled(named("Text_IndexNum")));
    EXPECT_EQ(texts_of(top_down(lobby->all(named("Text_IndexNum")))), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(texts_of(top_down(lobby->all(named("Text_NickName_0")))),
              (std::vector<std::string>{"清风:15", "清风:-40", "清风:120"}));
    EXPECT_EQ(texts_of(top_down(lobby->all(named("Text_NickName_3")))), std::vector<std::string>{"白鹭:-90"});
    EXPECT_EQ(lobby->all(named("Text_NickName_1")).size(), 3u);
    shot("bills");

    // The unfinished round stays open: asked again on the next opening, it still adds nothing.
    ASSERT_TRUE(tap_top(handled_by("OnClickReturn")));
    ASSERT_TRUE(lobby->wait_gone(named("Text_IndexNum")));
    ASSERT_TRUE(lobby->tap(named("ButtonFBill")));
    ASSERT_TRUE(lobby->wait_for(named("Text_IndexNum")));
    ASSERT_TRUE(lobby->settled(named("Text_IndexNum")));
    EXPECT_EQ(lobby->all(named("Text_IndexNum")).size(), 3u);
    EXPECT_FALSE(lobby->first(containing("135793")));
}
