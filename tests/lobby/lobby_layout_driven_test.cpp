// The lobby's layout in the real client at the screen ratios it meets: the room list in the middle of the screen,
// and nothing of a side panel parked beyond the right edge on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "lobby_drive.h"

using namespace lobby_drive;
using namespace std::chrono_literals;

namespace {

const std::string kScenario = LOBBY_SCENARIO;

struct Span {
    float left = 1e9f, right = -1e9f;
    float middle() const { return (left + right) / 2; }
};

Span span_of(const std::vector<DrivenNode>& nodes) {
    Span s;
    for (const DrivenNode& n : nodes) {
        s.left = std::min(s.left, n.x);
        s.right = std::max(s.right, n.x + n.w);
    }
    return s;
}

bool is_room_card(const DrivenNode& n) {
    return n.handler == "OnClickRoom" || n.picture == "res/scene_room/room_friend.png";
}

/// Pixels of the window's `columns` rightmost columns, from row `top` down, as RGB.
std::vector<uint8_t> right_edge(const engine::Pixels& shot, int columns, int top) {
    std::vector<uint8_t> out;
    for (int y = top; y < shot.height; ++y)
        for (int x = shot.width - columns; x < shot.width; ++x)
            for (int c = 0; c < 3; ++c) out.push_back(shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4 + c]);
    return out;
}

double mean(const std::vector<uint8_t>& v) {
    double sum = 0;
    for (uint8_t b : v) sum += b;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

} // namespace

TEST(LobbyLayoutDriven, TheRoomListStandsInTheMiddleAtEveryRatio) {
    struct Case {
        const char* size;
        float width;
    };
    for (const Case c : {Case{"1280x720", 1280}, Case{"1024x768", 1024}, Case{"1600x720", 1600}}) {
        SCOPED_TRACE(c.size);
        Lobby lobby(kScenario, c.size);
        ASSERT_TRUE(lobby.enter_lobby("lobbytest", "lobby123"));
        const float middle = c.width / 2;
        const Span icons = span_of(lobby.all(showing("res/scene_room/207.png")));
        const Span icons2 = span_of(lobby.all(showing("res/scene_room/103.png")));
        EXPECT_NEAR((icons.left + icons2.right) / 2, middle, 1.5)
            << "the game icons from " << icons.left << " to " << icons2.right;

        ASSERT_TRUE(lobby.tap(showing("res/scene_room/207.png")));
        ASSERT_TRUE(lobby.wait_for(handled_by("OnClickRoom")));
        ASSERT_TRUE(lobby.settled(showing("res/scene_room/room_friend.png")));
        const std::vector<DrivenNode> cards = lobby.all(is_room_card);
        ASSERT_EQ(cards.size(), 5u); // four rooms and the private tables' card
        const Span mahjong = span_of(cards);
        EXPECT_NEAR(mahjong.middle(), middle, 1.5)
            << "mahjong's cards from " << mahjong.left << " to " << mahjong.right;
        // The list's own offsets stay: 30 design units between cards.
        EXPECT_NEAR(cards[1].x - (cards[0].x + cards[0].w), 30 * cards[0].w / 330, 1.5);
        const auto list = lobby.first(named("ScrollViewRoom"));
        ASSERT_TRUE(list);
        EXPECT_LE(list->x, mahjong.left);
        EXPECT_GE(list->x + list->w, mahjong.right);

        ASSERT_TRUE(lobby.tap(named("CheckBox_103")));
        ASSERT_TRUE(lobby.wait_for(saying("畅玩场")));
        ASSERT_TRUE(lobby.settled(saying("畅玩场")));
        const Span bull = span_of(lobby.all(is_room_card));
        EXPECT_NEAR(bull.middle(), middle, 1.5) << "bull's cards from " << bull.left << " to " << bull.right;
        std::string size = c.size;
        lobby.shot("lobby_layout", "bull_rooms_" + size);
    }
}

TEST(LobbyLayoutDriven, NoParkedSidePanelShowsAtTheRightEdge) {
    Lobby lobby(kScenario);
    ASSERT_TRUE(lobby.enter_lobby("lobbytest", "lobby123"));
    engine::Pixels before, after;
    ASSERT_TRUE(engine::decode_image_file(lobby.shot("lobby_layout", "right_edge_before"), before));

    // Each side panel in and out again: they stay parked beyond the right edge, visible, for the next time.
    struct Panel {
        const char* opener;
        const char* shown; // a text of the open panel
    };
    for (const Panel p : {Panel{"OnClickScrollText", "广播"}, Panel{"OnClickNotice", "春节活动开启"}}) {
        ASSERT_TRUE(lobby.tap(handled_by(p.opener))) << p.opener;
        ASSERT_TRUE(lobby.wait_for(saying(p.shown))) << p.shown;
        ASSERT_TRUE(lobby.settled(saying(p.shown))) << p.shown;
        EXPECT_EQ(lobby.command("tap 20 700"), "{}"); // on the shade, far from the panel
        ASSERT_TRUE(lobby.wait_gone(saying(p.shown))) << p.shown;
    }
    ASSERT_TRUE(lobby.settled(showing(Lobby::kGameIcon)));
    const std::string file = lobby.shot("lobby_layout", "right_edge_after_panels");
    std::printf("screenshot: %s\n", file.c_str());
    ASSERT_TRUE(engine::decode_image_file(file, after));
    ASSERT_EQ(after.width, 1280);

    // Below the top bar and the marquee, the 40 rightmost columns are the lobby's as before any panel opened.
    constexpr int kColumns = 40, kBelowTheMarquee = 160;
    const std::vector<uint8_t> edge = right_edge(after, kColumns, kBelowTheMarquee);
    const std::vector<uint8_t> lobby_edge = right_edge(before, kColumns, kBelowTheMarquee);
    EXPECT_EQ(edge, lobby_edge) << "the right edge is " << mean(edge) << " bright, the lobby's " << mean(lobby_edge);
    EXPECT_GT(mean(edge), 0.95 * mean(lobby_edge)) << "a dark strip runs down the right edge";
}
