// Guests of the own mahjong table, each a connection of this test: a watcher whom the player lets look and then
// refuses by taps on the spectator row, and a player at the table whose prop flies from its head to the own head.
#include <algorithm>

#include "core/net/frame_records.h"
#include "guest_connection.h"
#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

using devserver_test::PacketClient;
using devserver_test::ReceivedPacket;

class GuestJourney : public MahjongJourney {
protected:
    /// The (101, 304) answers the guest received so far.
    static std::vector<std::vector<unsigned char>> allow_answers(const PacketClient& guest) {
        std::vector<std::vector<unsigned char>> out;
        for (const ReceivedPacket& p : guest.packets())
            if (p.main == MDM_GF_FRAME && p.sub == SUB_GF_ALLOW_LOOK) out.push_back(p.payload);
        return out;
    }
    /// Taps the check box on the spectator row of `nickname` once the panel stands still. The panel lists
    /// everyone at the table; only the rows of the own chair (the own one and its watchers') have a check box.
    ::testing::AssertionResult tap_row_check(const std::string& nickname) {
        if (!lobby->settled(saying(nickname), 10s)) return ::testing::AssertionFailure() << "no row " << nickname;
        const auto row = lobby->first(saying(nickname));
        const auto checks = lobby->all(named("CheckBox_FriendItem"));
        const auto same_row = std::find_if(checks.begin(), checks.end(), [&](const DrivenNode& c) {
            return c.y <= row->y + row->h && c.y + c.h >= row->y;
        });
        if (same_row == checks.end()) return ::testing::AssertionFailure() << "no check box on the row";
        if (!lobby->tap(*same_row)) return ::testing::AssertionFailure() << "not tapped";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(GuestJourney, AWatcherIsLetLookByATapOnItsRowAndRefusedByAnother) {
    start("1");
    const std::uint16_t port = room_port(*lobby, "room:207:1");
    ASSERT_NE(port, 0);
    enter_room();
    ready_and_deal();

    auto watcher = logged_on_guest(port, 10002, "654321");
    const unsigned char watch_wanglan[4] = {0x11, 0x27, 0x00, 0x00}; // user 10001
    ASSERT_TRUE(watcher->send(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, wire_bytes(watch_wanglan, 4)));
    const unsigned char no_look[1] = {0x00};
    ASSERT_TRUE(watcher->send(MDM_GF_FRAME, SUB_GF_OPTION, wire_bytes(no_look, 1)));
    ASSERT_TRUE(watcher->wait_for(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    const unsigned char ask[8] = {0x00, 0x00, 0x00, 0x00, 0x11, 0x27, 0x00, 0x00}; // chair 0, user 10001
    ASSERT_TRUE(watcher->send(MDM_GF_FRAME, SUB_GF_ASK_LOOK, wire_bytes(ask, 8)));

    // The ask lights the spectator button's red point; the panel lists the watcher by its nickname.
    ASSERT_TRUE(lobby->wait_for(named("ImageLookRedPoint"), 10s));
    ASSERT_TRUE(lobby->tap(named("ButtonLook")));
    ASSERT_TRUE(lobby->wait_for(saying("岚岚"), 10s)) << "no row of the watcher";
    EXPECT_EQ(lobby->all(named("Text_nickname")).size(), 5u) << "the four players and the watcher";
    EXPECT_EQ(lobby->all(named("CheckBox_FriendItem")).size(), 2u) << "the own row and the watcher's";
    lobby->shot("game207_journeys", "spectators");
    ASSERT_TRUE(tap_row_check("岚岚"));
    // The watcher hears the player's answer with the player's id: allowed.
    const std::vector<unsigned char> allowed = {0x11, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    ASSERT_TRUE(watcher->pump_until([&] { return !allow_answers(*watcher).empty(); }));
    EXPECT_EQ(allow_answers(*watcher).back(), allowed);
    ASSERT_TRUE(tap_row_check("岚岚"));
    const std::vector<unsigned char> refused = {0x11, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    ASSERT_TRUE(watcher->pump_until([&] { return allow_answers(*watcher).size() >= 2; }));
    EXPECT_EQ(allow_answers(*watcher).back(), refused);
    expect_no_table_asset_missing();
}

TEST_F(GuestJourney, APropThrownByAPlayerAtTheTableFliesToTheOwnHead) {
    start("1");
    const std::uint16_t port = room_port(*lobby, "room:207:1");
    ASSERT_NE(port, 0);
    enter_room();
    ASSERT_TRUE(lobby->wait_for(named("ButtonReady"), 20s));
    // A player sits at the waiting table, attaches and throws prop 2 at chair 0 (user 10001) as user 10002.
    auto guest = logged_on_guest(port, 10002, "654321");
    const unsigned char any_table[7] = {0xFF, 0xFF, 0, 0, 0, 0, 0};
    ASSERT_TRUE(guest->send(MDM_GR_USER, SUB_GR_USER_SIT_REQ, wire_bytes(any_table, 7)));
    const unsigned char look[1] = {0x01};
    ASSERT_TRUE(guest->send(MDM_GF_FRAME, SUB_GF_OPTION, wire_bytes(look, 1)));
    ASSERT_TRUE(guest->wait_for(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("chairs"));
    int guest_chair = -1;
    for (int chair = 0; chair < 4; ++chair)
        if (state["chairs"][chair].GetInt() == 10002) guest_chair = chair;
    ASSERT_GE(guest_chair, 1);
    ASSERT_TRUE(lobby->wait_for(saying("岚岚"), 10s)) << "the guest's head";
    const auto chair = static_cast<unsigned char>(guest_chair);
    const unsigned char gift[20] = {chair, 0,    0,    0,     // from the guest's chair
                                    0,     0,    0,    0,     // at chair 0
                                    2,     0,    0,    0,     // prop 2
                                    0x11,  0x27, 0x00, 0x00,  // at user 10001
                                    0x12,  0x27, 0x00, 0x00}; // from user 10002
    ASSERT_TRUE(guest->send(MDM_GF_FRAME, SUB_GF_GIFT, wire_bytes(gift, 20)));
    // Prop 2, the flower, starts at the guest's head, flies to the own head and is gone when its movements end.
    const Match flower = showing("res/scene_room/prop/prop_2.png");
    const auto started = lobby->wait_for(flower, 10s);
    ASSERT_TRUE(started);
    lobby->shot("game207_journeys", "prop_flying");
    bool moved = false;
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < end) {
        const auto now = lobby->first(flower);
        if (!now) break;
        moved = moved || now->x != started->x || now->y != started->y;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(lobby->wait_gone(flower, 15s));
    expect_no_table_asset_missing();
}

} // namespace
} // namespace mahjong_journeys
