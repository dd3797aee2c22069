// Emotions at the bull table, by taps and from a guest: the one the player taps in the chat window plays at the own
// head, and the one a guest sends plays at the guest's seat.
#include "bull_journey.h"
#include "core/net/frame_records.h"
#include "guest_connection.h"

namespace bull_journeys {
namespace {

using mahjong_journeys::logged_on_guest;
using mahjong_journeys::room_port;

class EmotionJourney : public BullJourney {};

const Match kEmotion = [](const DrivenNode& n) { return starts_with(n.picture, "res/sprite_public/emotion/"); };

/// Whether the emotion stands at the head: their boxes meet.
::testing::AssertionResult at_head(const DrivenNode& emotion, const DrivenNode& head) {
    if (emotion.x < head.x + head.w && head.x < emotion.x + emotion.w && emotion.y < head.y + head.h &&
        head.y < emotion.y + emotion.h)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << emotion.picture << " at " << emotion.x << "," << emotion.y << ", "
                                         << head.path << " at " << head.x << "," << head.y;
}

TEST_F(EmotionJourney, ATappedEmotionPlaysAtTheOwnHeadAndAGuestsAtItsSeat) {
    start();
    const std::uint16_t port = room_port(*lobby, "room:103:1");
    ASSERT_NE(port, 0);
    enter_room();
    ASSERT_TRUE(lobby->wait_for(named("Button_OK"), 20s));
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnChatClick")));
    ASSERT_TRUE(lobby->tap(named("CheckBoxEmotion")));
    ASSERT_TRUE(lobby->tap(named("ImageEmotion_1")));
    const auto own = lobby->wait_for(kEmotion, 10s);
    ASSERT_TRUE(own) << "no emotion plays";
    EXPECT_EQ(own->picture, "res/sprite_public/emotion/1.png");
    const auto own_head = lobby->first(named("HeadNode_2"));
    ASSERT_TRUE(own_head);
    EXPECT_TRUE(at_head(*own, *own_head));
    lobby->shot("game103_journeys", "emotion_own");
    ASSERT_TRUE(lobby->wait_gone(kEmotion, 20s)) << "the emotion ends";
    ASSERT_TRUE(lobby->tap(handled_by("OnClickClose")));
    ASSERT_TRUE(lobby->wait_gone(named("CheckBoxEmotion"), 10s)) << "the chat window closes";

    // A player sits at the waiting table and sends emotion 5 from its chair.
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
    const unsigned char emotion[8] = {static_cast<unsigned char>(guest_chair), 0, 0, 0, 5, 0, 0, 0};
    ASSERT_TRUE(guest->send(MDM_GF_GAME, 103, wire_bytes(emotion, 8)));
    const auto guests = lobby->wait_for(kEmotion, 10s);
    ASSERT_TRUE(guests) << "the guest's emotion does not play";
    EXPECT_EQ(guests->picture, "res/sprite_public/emotion/5.png");
    // The own chair 0 shows at view 2; the others follow round the table.
    const int view = (guest_chair + 2) % 4;
    const auto guest_head = lobby->first(named("HeadNode_" + std::to_string(view)));
    ASSERT_TRUE(guest_head);
    EXPECT_TRUE(at_head(*guests, *guest_head));
    lobby->shot("game103_journeys", "emotion_guest");
    expect_no_table_asset_missing();
}

} // namespace
} // namespace bull_journeys
