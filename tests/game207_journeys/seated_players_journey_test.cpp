// The heads of the players at the own table as the room tells of them: a person of the scenario sits down
// (nickname, gold, stock face), the bots fill the other chairs with stock faces, the person's connection drops
// mid-hand (the offline head) and the player turns auto-play on (the robot head on the own seat).
#include <algorithm>
#include <cmath>
#include <set>

#include "core/net/frame_records.h"
#include "guest_connection.h"
#include "mahjong_journey.h"

namespace mahjong_journeys {
namespace {

class SeatedPlayersJourney : public MahjongJourney {
protected:
    /// A widget of the head whose nickname is `nickname`: the one standing in the head's column, nearest to the
    /// nickname (the heads' nodes share their paths, so their boxes tell them apart).
    std::optional<DrivenNode> in_head(const std::string& nickname, const std::string& widget) {
        const auto nodes = lobby->nodes();
        const auto nick = std::find_if(nodes.begin(), nodes.end(), [&](const DrivenNode& n) {
            return n.name == "TextNick" && n.text == nickname && n.path.find("EndNode") == std::string::npos;
        });
        if (nick == nodes.end()) return std::nullopt;
        const float column = nick->x + nick->w / 2, line = nick->y + nick->h / 2;
        std::optional<DrivenNode> best;
        float best_distance = 0;
        for (const auto& n : nodes) {
            if (n.name != widget) continue;
            const float dx = n.x + n.w / 2 - column, dy = n.y + n.h / 2 - line;
            if (std::abs(dx) > nick->w || std::abs(dy) > 120) continue;
            const float distance = dx * dx + dy * dy;
            if (!best || distance < best_distance) {
                best = n;
                best_distance = distance;
            }
        }
        return best;
    }
    std::string head_picture(const std::string& nickname) {
        const auto image = in_head(nickname, "ImageHead");
        return image ? image->picture : "";
    }
    bool head_shows(const std::string& nickname, const std::string& picture, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end)
            if (head_picture(nickname) == picture) return true;
        return false;
    }
};

TEST_F(SeatedPlayersJourney, AGuestsHeadShowsItsNameGoldAndFaceThenOfflineAndTheOwnSeatTheRobot) {
    start("1");
    const std::uint16_t port = room_port(*lobby, "room:207:1");
    ASSERT_NE(port, 0);
    enter_room();
    ASSERT_TRUE(lobby->wait_for(named("ButtonReady"), 20s));

    // 岚岚 (user 10002: a woman, face 7, 5200 gold) sits at the waiting table and gets ready.
    auto guest = logged_on_guest(port, 10002, "654321");
    const unsigned char any_table[7] = {0xFF, 0xFF, 0, 0, 0, 0, 0};
    ASSERT_TRUE(guest->send(MDM_GR_USER, SUB_GR_USER_SIT_REQ, wire_bytes(any_table, 7)));
    const unsigned char look[1] = {0x01};
    ASSERT_TRUE(guest->send(MDM_GF_FRAME, SUB_GF_OPTION, wire_bytes(look, 1)));
    ASSERT_TRUE(guest->wait_for(MDM_GF_FRAME, SUB_GF_GAME_SCENE));
    ASSERT_TRUE(lobby->wait_for(saying("岚岚"), 10s)) << "no head of the guest";
    const auto gold = in_head("岚岚", "BitmapFontLabel_Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->text, "5200");
    EXPECT_EQ(head_picture("岚岚"), "res/scene_room/userinfo/user2_07.png");
    EXPECT_EQ(head_picture("望岚老王"), "res/scene_room/userinfo/user2_03.png");
    ASSERT_TRUE(guest->send(MDM_GF_FRAME, SUB_GF_USER_READY, {}));

    // The player gets ready; bots take the two free chairs and the hand is dealt.
    ready_and_deal();
    const auto heads = lobby->all(named("TextNick"));
    std::set<std::string> names;
    for (const auto& n : heads)
        if (!n.text.empty() && n.path.find("EndNode") == std::string::npos) names.insert(n.text);
    EXPECT_EQ(names.size(), 4u) << "four heads with their nicknames";
    for (const std::string& name : names) {
        const std::string picture = head_picture(name);
        int face = 0;
        EXPECT_EQ(std::sscanf(picture.c_str(), "res/scene_room/userinfo/user2_%d.png", &face), 1)
            << name << ": " << picture;
        EXPECT_GE(face, 1) << name;
        EXPECT_LE(face, 18) << name << ": a face without a stock picture";
    }
    rapidjson::Document state = table();
    ASSERT_TRUE(state.IsObject() && state.HasMember("playing"));
    EXPECT_TRUE(state["playing"].GetBool());

    // The guest's connection drops mid-hand: its chair is played on, and its head shows it offline.
    guest->close();
    guest.reset();
    EXPECT_TRUE(head_shows("岚岚", "res/rvmj/common/offline.png", 15s)) << head_picture("岚岚");

    // Auto-play from the toolbar: the own head is the robot's until the player takes the chair back.
    ASSERT_TRUE(lobby->tap(handled_by("OnClickToolbar")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickTuoGuan")));
    ASSERT_TRUE(lobby->tap(handled_by("OnClickSpace")));
    ASSERT_TRUE(lobby->wait_gone(handled_by("OnClickSpace")));
    ASSERT_TRUE(lobby->wait_for(named("ButtonCancelTuoGuan"), 20s));
    EXPECT_TRUE(head_shows("望岚老王", "res/rvmj/common/robot.png", 10s)) << head_picture("望岚老王");
    EXPECT_TRUE(lobby->settled(named("ButtonCancelTuoGuan")));
    EXPECT_TRUE(lobby->wait_gone(handled_by("OnClickTuoGuan"), 5s)) << "the toolbar stays open";
    EXPECT_TRUE(lobby->wait_gone(saying("设置"), 5s)) << "the toolbar is still sliding away";
    lobby->shot("game207_journeys", "offline_and_robot_heads");
    EXPECT_EQ(head_picture("岚岚"), "res/rvmj/common/offline.png") << "the offline head stays";
    ASSERT_TRUE(lobby->tap(named("ButtonCancelTuoGuan")));
    EXPECT_TRUE(head_shows("望岚老王", "res/scene_room/userinfo/user2_03.png", 10s)) << head_picture("望岚老王");
    state = table();
    EXPECT_EQ(state["refused"].GetInt(), 0);
}

} // namespace
} // namespace mahjong_journeys
