// A private series of four games at a friend table, joined by its number on the keypad, ending on its totals
// panel. The host opens the table over a connection of this test and goes before the first game; bots take the
// free chairs, and a wall stacked for every game gives the banker's chair a winning deal.
#include <gtest/gtest.h>

#include <string>

#include "core/net/frame_records.h"
#include "friend_room_drive.h"
#include "stacked_deal.h"

using namespace lobby_drive;
using namespace private_table_drive;
using namespace std::chrono_literals;

namespace mahjong_journeys {
namespace {

bool starts_with(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

class SeriesJourney : public ::testing::Test {
protected:
    void SetUp() override {
        lobby = std::make_unique<Lobby>(PRIVATE_TABLE_SCENARIO,
                                        "1280x720",
                                        std::vector<std::string>{},
                                        testing_support::DrivenClientOptions{.extra_devserver_args = {"--speed", "4"}});
        ASSERT_TRUE(lobby->ready());
        ASSERT_TRUE(devserver_test::install_deployment_cipher(lobby->client().devserver_process().deployment_file()));
        rapidjson::Document ports;
        ports.Parse(lobby->control("ports").c_str());
        ASSERT_TRUE(ports.IsObject() && ports.HasMember("room:207:9"));
        friend_room_port = static_cast<std::uint16_t>(ports["room:207:9"].GetInt());
    }
    std::unique_ptr<devserver_test::PacketClient> logged_on(std::uint32_t user_id, const char* password) {
        auto client = std::make_unique<devserver_test::PacketClient>();
        EXPECT_TRUE(client->connect(friend_room_port));
        EXPECT_TRUE(client->send_record(MDM_GR_LOGON,
                                        SUB_GR_LOGON_USERID,
                                        write_room_logon(user_id, devserver::md5_hex_lower(password), kVersions)));
        EXPECT_TRUE(client->wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
        return client;
    }
    std::unique_ptr<Lobby> lobby;
    std::uint16_t friend_room_port = 0;
};

TEST_F(SeriesJourney, FourGamesWonByTheBankersDealEndOnTheTotalsPanel) {
    // The banker (the owner's chair, 0) is dealt a hand won on the deal: a run of each suit, the east and red
    // dragon triplets and a pair.
    const Tiles banker = {0x11, 0x12, 0x13, 0x24, 0x25, 0x26, 0x41, 0x41, 0x41, 0x45, 0x45, 0x45, 0x37, 0x37};
    ASSERT_EQ(lobby->control("deal room:207:9 0 - " + stacked_wall_hex({banker, {}, {}, {}}, {}, {0x47})),
              R"({"table":0})");
    ASSERT_TRUE(lobby->enter_lobby("tablejoin", "join123"));
    ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
    ASSERT_TRUE(lobby->wait_for(named("ButtonFJoin")));

    auto host = logged_on(30002, "host123");
    ASSERT_TRUE(host->send_record(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(30002, "")));
    auto record = host->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
    ASSERT_TRUE(record);
    auto opened = read_private_table(record->bytes());
    ASSERT_TRUE(opened);
    const std::string number(wire::text_of(opened->table_number));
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
    // The host goes before any game; the bots take the three free chairs.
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

    // Ready for each game, from the table and then from each result panel, until the totals show.
    int results = 0;
    bool totals = false;
    const auto end = std::chrono::steady_clock::now() + 120s;
    std::string last_logo;
    while (!totals && std::chrono::steady_clock::now() < end) {
        const auto logo = lobby->first([](const DrivenNode& n) { return n.path.ends_with("ImageBack/ImageLogo"); });
        if (logo && logo->picture == "res/rvmj/friend/roundEnd.png") {
            totals = true;
            break;
        }
        if (logo && logo->picture != last_logo) ++results;
        last_logo = logo ? logo->picture : "";
        if (auto hu = lobby->first(handled_by("OnClickHu"))) lobby->tap(*hu);
        // The result panel's button when it shows (the table's own lies under the panel), else the table's.
        if (auto ready = lobby->all(named("ButtonReady")); !ready.empty() && lobby->centre_in_window(ready.back())) {
            lobby->tap(ready.back());
            lobby->wait_gone(named("ButtonReady"), 3s);
        }
        if (auto bill = lobby->first(named("ButtonBill")); bill && lobby->centre_in_window(*bill)) lobby->tap(*bill);
    }
    ASSERT_TRUE(totals) << "no totals panel after " << results << " results";
    lobby->shot("game207_journeys", "series_totals");
    rapidjson::Document state;
    state.Parse(lobby->control("table room:207:9 0").c_str());
    ASSERT_TRUE(state.IsObject() && state.HasMember("hands"));
    EXPECT_EQ(state["hands"].GetInt(), 4);
    EXPECT_TRUE(state["series_over"].GetBool());
    EXPECT_EQ(state["refused"].GetInt(), 0);
    // The totals: the banker's four wins against the three others', with the big winner's mark on its row.
    std::vector<std::string> totals_texts;
    for (int chair = 0; chair < 4; ++chair) {
        auto text = lobby->first([&](const DrivenNode& n) {
            return n.name == "TextEndWinLose" && n.path.find("EndNode" + std::to_string(chair)) != std::string::npos;
        });
        totals_texts.push_back(text ? text->text : "");
    }
    // Each game: 5 chong (a plain win, the red dragon and the own east wind), paid by each other chair.
    EXPECT_EQ(totals_texts, (std::vector<std::string>{"+60", "-20", "-20", "-20"}));
    EXPECT_TRUE(lobby->first(showing("res/rvmj/friend/Z_dayingjia.png"))) << "no big winner mark";
    auto info = lobby->first(named("TextInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(starts_with(info->text, "房号:" + number)) << info->text;
    rapidjson::Document stats;
    stats.Parse(lobby->command("stats").c_str());
    ASSERT_TRUE(stats.IsObject() && stats.HasMember("missing_assets"));
    for (const auto& m : stats["missing_assets"].GetArray()) {
        const std::string path = m.GetString();
        EXPECT_FALSE(starts_with(path, "GameScene/") || starts_with(path, "res/rvmj/") ||
                     path.find("sound/") != std::string::npos)
            << path;
    }
}

} // namespace
} // namespace mahjong_journeys
