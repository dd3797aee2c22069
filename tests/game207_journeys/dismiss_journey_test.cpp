// A dismiss vote asked after a game of a private series was played: the series ends on its totals (the games
// played named on its line) instead of the table dissolving at once, and the player leaves from there. Between
// the hands of a friend room no ready clock counts down.
// The host opens the table over a connection of this test and goes before the first game; bots take the free
// chairs, agree to the vote, and a wall stacked for the first game gives the banker's bot a win on the deal.
#include <gtest/gtest.h>

#include <string>

#include "core/net/frame_records.h"
#include "guest_connection.h"
#include "stacked_deal.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace mahjong_journeys {
namespace {

bool begins_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

Match panel_logo(const std::string& picture) {
    return [picture](const DrivenNode& n) { return n.path.ends_with("ImageBack/ImageLogo") && n.picture == picture; };
}
Match any_panel_logo() {
    return [](const DrivenNode& n) { return n.path.ends_with("ImageBack/ImageLogo") && !n.picture.empty(); };
}

class DismissJourney : public ::testing::Test {
protected:
    void SetUp() override {
        lobby = std::make_unique<Lobby>(PRIVATE_TABLE_SCENARIO,
                                        "1280x720",
                                        std::vector<std::string>{},
                                        testing_support::DrivenClientOptions{.extra_devserver_args = {"--speed", "4"}});
        ASSERT_TRUE(lobby->ready());
        port = room_port(*lobby, "room:207:9");
        ASSERT_NE(port, 0);
    }
    /// The host opens a table and the player joins it by its number; the host goes and bots sit down.
    void join_a_table_of_bots() {
        ASSERT_TRUE(lobby->enter_lobby("tablejoin", "join123"));
        ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
        ASSERT_TRUE(lobby->wait_for(named("ButtonFJoin")));
        auto host = logged_on_guest(port, 30002, "host123");
        ASSERT_TRUE(
            host->send_record(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(30002, "")));
        auto record = host->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
        ASSERT_TRUE(record);
        auto opened = read_private_table(record->bytes());
        ASSERT_TRUE(opened);
        number = std::string(wire::text_of(opened->table_number));
        ASSERT_EQ(number.size(), 6u);

        {
            // The host stays at its table, answering the room's keep-alives, while the player joins it by taps.
            devserver_test::KeptAlive waiting(*host);
            ASSERT_TRUE(lobby->tap(named("ButtonFJoin")));
            ASSERT_TRUE(lobby->wait_for(handled_by("OnBtn0")));
            ASSERT_TRUE(lobby->settled(named("ImageJoinRoomBack")));
            for (char d : number) ASSERT_TRUE(lobby->tap(handled_by(std::string("OnBtn") + d))) << d;
            ASSERT_TRUE(lobby->wait_scene("GameScene"));
            ASSERT_TRUE(lobby->wait_for(named("ButtonReady"), 20s));
        }
        // Stood up before the bots are asked for: they would take only the chairs free then.
        const std::size_t statuses = host->count(MDM_GR_USER, SUB_GR_USER_STATUS);
        ASSERT_TRUE(host->send(MDM_GR_USER, SUB_GR_USER_STANDUP_REQ, {}));
        ASSERT_TRUE(host->wait_for(MDM_GR_USER, SUB_GR_USER_STATUS, statuses));
        host.reset();
        std::string bots;
        const auto seated = std::chrono::steady_clock::now() + 10s;
        while ((bots = lobby->control("bots room:207:9 0")) != R"({"table":0})" &&
               std::chrono::steady_clock::now() < seated)
            ;
        ASSERT_EQ(bots, R"({"table":0})");
    }
    rapidjson::Document table() {
        rapidjson::Document state;
        state.Parse(lobby->control("table room:207:9 0").c_str());
        return state;
    }
    std::unique_ptr<Lobby> lobby;
    std::uint16_t port = 0;
    std::string number;
};

TEST_F(DismissJourney, AVoteAfterAGameEndsTheSeriesOnItsTotalsAndThePlayerLeavesFromThem) {
    const Tiles banker = {0x11, 0x12, 0x13, 0x24, 0x25, 0x26, 0x41, 0x41, 0x41, 0x45, 0x45, 0x45, 0x37, 0x37};
    ASSERT_EQ(lobby->control("deal room:207:9 0 - " + stacked_wall_hex({banker, {}, {}, {}}, {}, {0x47})),
              R"({"table":0})");
    ASSERT_NO_FATAL_FAILURE(join_a_table_of_bots());

    // The first game: the banker's bot wins on the deal.
    ASSERT_TRUE(lobby->tap(named("ButtonReady"), 20s));
    ASSERT_TRUE(lobby->wait_for(any_panel_logo(), 60s)) << "no hand result";
    ASSERT_FALSE(lobby->first(panel_logo("res/rvmj/friend/roundEnd.png"))) << "the series is not over yet";
    // A friend room has no ready countdown: the only clock left after the hand is the last turn's, under the
    // result panel (the next Ready clears it), and the player is not sent away.
    // The panel may wait out of sight before it slides in: wait until it stands still inside the window.
    std::optional<DrivenNode> logo;
    for (const auto shown = std::chrono::steady_clock::now() + 10s; !logo && std::chrono::steady_clock::now() < shown;)
        if (lobby->settled(any_panel_logo()) && (logo = lobby->first(any_panel_logo())) &&
            !lobby->centre_in_window(*logo))
            logo.reset();
    ASSERT_TRUE(logo) << "no result panel in the window";
    const std::string back_path = logo->path.substr(0, logo->path.size() - std::string("/ImageLogo").size());
    const auto panel_box = lobby->first([&](const DrivenNode& n) { return n.path == back_path; });
    ASSERT_TRUE(panel_box) << "no result panel";
    if (auto clock = lobby->first(named("ImageClockBack")); clock) {
        EXPECT_GE(clock->x, panel_box->x);
        EXPECT_GE(clock->y, panel_box->y);
        EXPECT_LE(clock->x + clock->w, panel_box->x + panel_box->w);
        EXPECT_LE(clock->y + clock->h, panel_box->y + panel_box->h);
    }
    EXPECT_EQ(lobby->scene(), "GameScene");
    auto state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("hands"));
    EXPECT_EQ(state["hands"].GetInt(), 1);

    // Ready from the result panel; from the table the player asks to dismiss it.
    auto ready = lobby->all(named("ButtonReady"));
    ASSERT_FALSE(ready.empty());
    ASSERT_TRUE(lobby->tap(ready.back()));
    ASSERT_TRUE(lobby->wait_gone(any_panel_logo(), 5s));
    ASSERT_TRUE(lobby->tap(named("ButtonDiss"), 10s));
    auto question = lobby->wait_for(named("Text_Msg"));
    ASSERT_TRUE(question);
    EXPECT_EQ(Lobby::unwrapped(question->text), "是否申请解散房间？");
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnNo"))); // "申请解散"

    // The bots agree: the series ends after its one game, on the totals, and the player is still at the table.
    ASSERT_TRUE(lobby->wait_for(panel_logo("res/rvmj/friend/roundEnd.png"), 30s)) << "no totals";
    lobby->shot("game207_journeys", "dismissed_series_totals");
    EXPECT_EQ(lobby->scene(), "GameScene");
    // The game under way when the vote passed counts among the games played; it has no result of its own.
    state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("series_over"));
    EXPECT_TRUE(state["series_over"].GetBool());
    EXPECT_EQ(state["hands"].GetInt(), 2);
    EXPECT_EQ(state["refused"].GetInt(), 0);
    auto info = lobby->first(named("TextInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(begins_with(info->text, "房号:" + number + ", 局数:2, 局号:")) << info->text;
    // Each row's account: the one game won, and its score.
    auto account = [&](int chair, const std::string& widget) {
        auto n = lobby->first([&](const DrivenNode& d) {
            return d.name == widget && d.path.find("EndNode" + std::to_string(chair)) != std::string::npos;
        });
        return n ? n->text : "";
    };
    EXPECT_EQ(account(0, "TextFanType"), "自摸1次  接炮0次  点炮0次  明杠0次  暗杠0次");
    EXPECT_EQ(account(0, "TextFanNum"), "每局:  +15");
    EXPECT_EQ(account(2, "TextFanNum"), "每局:  -5");
    std::vector<std::string> totals;
    for (int chair = 0; chair < 4; ++chair) {
        auto text = lobby->first([&](const DrivenNode& n) {
            return n.name == "TextEndWinLose" && n.path.find("EndNode" + std::to_string(chair)) != std::string::npos;
        });
        totals.push_back(text ? text->text : "");
    }
    // The one game: 5 chong won on the deal by the banker's bot at chair 0, paid by each other chair.
    EXPECT_EQ(totals, (std::vector<std::string>{"+15", "-5", "-5", "-5"}));
    // Leaving from the totals is immediate.
    // The totals panel's own leave button lies over the table's.
    auto leaves = lobby->all(named("ButtonDiss"));
    ASSERT_FALSE(leaves.empty()) << "no leave button on the totals";
    const DrivenNode leave = leaves.back();
    ASSERT_TRUE(lobby->centre_in_window(leave));
    ASSERT_TRUE(lobby->tap(leave));
    ASSERT_TRUE(lobby->wait_scene("RoomScene", 20s));
}

} // namespace
} // namespace mahjong_journeys
