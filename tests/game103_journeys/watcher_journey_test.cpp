// A guest watches the own bull table while the player plays a round by taps: the watcher is sent backs for the
// hand it may not see, the player's round runs as before, and the watcher takes no head of the table.
#include "bull_journey.h"
#include "core/net/frame_records.h"
#include "guest_connection.h"

namespace bull_journeys {
namespace {

using devserver_test::ReceivedPacket;
using mahjong_journeys::logged_on_guest;
using mahjong_journeys::room_port;

const Cards kBullBull = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
const Cards kNoBull[] = {
    {0x0D, 0x1C, 0x01, 0x11, 0x03}, {0x1D, 0x2C, 0x21, 0x31, 0x23}, {0x3D, 0x0C, 0x02, 0x12, 0x04}};

class WatcherJourney : public BullJourney {};

TEST_F(WatcherJourney, AWatcherIsSentBacksWhileThePlayerPlaysARoundByTaps) {
    start();
    const std::uint16_t port = room_port(*lobby, "room:103:1");
    ASSERT_NE(port, 0);
    stack({kBullBull, kNoBull[0], kNoBull[1], kNoBull[2]});
    enter_room();
    ASSERT_TRUE(lobby->wait_for(named("Button_OK"), 20s));

    auto watcher = logged_on_guest(port, 10002, "654321");
    const unsigned char watch_wanglan[4] = {0x11, 0x27, 0x00, 0x00}; // user 10001
    ASSERT_TRUE(watcher->send(MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, wire_bytes(watch_wanglan, 4)));
    const unsigned char no_look[1] = {0x00};
    ASSERT_TRUE(watcher->send(MDM_GF_FRAME, SUB_GF_OPTION, wire_bytes(no_look, 1)));
    ASSERT_TRUE(watcher->wait_for(MDM_GF_FRAME, SUB_GF_GAME_SCENE));

    ready();
    ASSERT_TRUE(lobby->tap(named("Button_rob"), 30s));
    ASSERT_TRUE(wait_arranging(0x07));
    for (std::uint8_t card : {0x2D, 0x3C, 0x0B}) ASSERT_TRUE(lobby->tap(own_card(card)));
    ASSERT_TRUE(lobby->wait_for(inside("Calculate", named("number_4"))));
    ASSERT_TRUE(lobby->tap(named("Button_niu")));
    EXPECT_EQ(mode_picture(2), "res/scene_game103/niu_10.png");
    EXPECT_EQ(result(2), "+28000");

    // The own hand went to the watcher as five backs (sub 2 of the game).
    auto hand = [&]() -> const ReceivedPacket* {
        for (const ReceivedPacket& p : watcher->packets())
            if (p.main == MDM_GF_GAME && p.sub == 2) return &p;
        return nullptr;
    };
    ASSERT_TRUE(watcher->pump_until([&] { return hand() != nullptr; }));
    EXPECT_EQ(hand()->payload, (std::vector<unsigned char>{0x3E, 0x3E, 0x3E, 0x3E, 0x3E}));

    // A watcher sits at no head: the four heads show the players, and no watcher badge shows.
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(view);
        EXPECT_TRUE(lobby->first(named("HeadNode_" + std::to_string(view))));
        EXPECT_FALSE(lobby->first(inside("HeadNode_" + std::to_string(view), named("wait_flag"))));
    }
    EXPECT_FALSE(lobby->first(saying("岚岚"))) << "the watcher's name on the table";
    const auto own_name = lobby->first(inside("HeadNode_2", named("Text_name")));
    ASSERT_TRUE(own_name);
    EXPECT_EQ(own_name->text, "望岚老王");
    lobby->shot("game103_journeys", "watched_round");
    expect_no_refused_move();
    expect_no_table_asset_missing();
}

} // namespace
} // namespace bull_journeys
