// A guest at the own bull table, a connection of this test: its prop flies from its head to the own head.
#include "bull_journey.h"
#include "core/net/frame_records.h"
#include "guest_connection.h"

namespace bull_journeys {
namespace {

using mahjong_journeys::logged_on_guest;
using mahjong_journeys::room_port;

class PropJourney : public BullJourney {};

TEST_F(PropJourney, AGuestsPropFliesFromItsHeadToTheOwnHeadAndIsGone) {
    start();
    const std::uint16_t port = room_port(*lobby, "room:103:1");
    ASSERT_NE(port, 0);
    enter_room();
    ASSERT_TRUE(lobby->wait_for(named("Button_OK"), 20s));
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
    const Match flower = showing("res/scene_room/prop/prop_2.png");
    const auto started = lobby->wait_for(flower, 10s);
    ASSERT_TRUE(started);
    lobby->shot("game103_journeys", "prop_flying");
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
} // namespace bull_journeys
