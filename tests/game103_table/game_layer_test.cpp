// The bull table's controller layer in a scene of this process, from its baked layout: what it shows before a
// round, and the calculator and bull button as own cards are raised and lowered through the in-game bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "Game103/game_layer.h"
#include "Game103/rules/game_data.h"
#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "panel_scene.h"
#include "room_test_support.h"

namespace Game103 {
namespace {

class GameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.open({.temp_prefix = "wlqp-game103-"}));
        scene = panel.run_backdrop_scene();
        // The readers of the table's widgets, as the scene registers them.
        ClockNode::CreateClockNode();
        HeadNode::CreateHeadNode();
        HandNode::CreatHandNode();
        ChipNode::CreateChipNode();
        ResultNumerNode::CreateResultNumerNode();
        CalculateNode::CreateCalculateNode();
        MissionNode::CreateMissionNode();
        GameLayerReader::reg();
        layer = GameLayer::create_from_file(GameLayer::kLayout);
        ASSERT_TRUE(layer);
        scene->add_child(layer.get());
        panel.step();
    }
    void TearDown() override {
        g_the_game_room.close_room();
        layer.reset();
        scene.reset();
        panel.close();
    }
    engine::Node* named(const std::string& name) { return layer->find(name); }
    /// The own hand 7 3 K Q J shown face up, the arrange panel up as at the end of the deal.
    HandNode& own_hand_dealt() {
        GameData::getInstance()->m_vcHandCard[SELFVIEWSEAT] = {0x07, 0x13, 0x2D, 0x3C, 0x0B};
        HandNode* hand = layer->hand(SELFVIEWSEAT);
        hand->setCards(GameData::getInstance()->m_vcHandCard[SELFVIEWSEAT], true);
        layer->NotificationCallBack(NotificationObject::createObject(kBusDealEnd, SELFVIEWSEAT).get());
        return *hand;
    }
    /// Raises or lowers the own card at `index` as a touch does; the hand view posts the change on the bus.
    void touch(HandNode& hand, int index, bool up) {
        hand.setCardUp(hand.cards().at(static_cast<std::size_t>(index)), up);
    }
    /// The calculator's shown numbers, first to total.
    std::string numbers() {
        std::string out;
        for (int i = 1; i <= 4; ++i) {
            engine::BitmapText* n = layer->calculator()->number(i);
            if (n && n->visible()) out += (out.empty() ? "" : " ") + n->text();
        }
        return out;
    }
    bool bull_enabled() { return layer->bull_button()->enabled() && layer->bull_button()->touch_enabled(); }

    testing_support::PanelScene panel;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameLayer> layer;
};

TEST_F(GameLayerTest, BeforeARoundOnlyTheTableItsStatusLineAndItsButtonsShow) {
    for (const char* hidden : {"BankerPanel",
                               "NiuPanel",
                               "Image_wait",
                               "banker_ani",
                               "Button_reward",
                               "Clock",
                               "Clock_0",
                               "ResultNum_2",
                               "ChipNode_1",
                               "Ready_3",
                               "NoRob_0",
                               "HeadNode_2"}) {
        ASSERT_TRUE(named(hidden)) << hidden;
        EXPECT_FALSE(named(hidden)->visible()) << hidden;
    }
    for (const char* shown : {"Image_bg", "Image_table", "ButtonCapture", "TextDelay"}) {
        ASSERT_TRUE(named(shown)) << shown;
        EXPECT_TRUE(named(shown)->visible()) << shown;
    }
    EXPECT_FALSE(bull_enabled());
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(layer->hand(v)->touch_area()->visible()) << "cards at seat " << v;
}

TEST_F(GameLayerTest, TheBullButtonLightsOnlyForThreeRaisedCardsThatMakeAMultipleOfTen) {
    HandNode& hand = own_hand_dealt();
    EXPECT_TRUE(layer->arrange_panel()->visible());
    EXPECT_TRUE(layer->no_bull_button()->visible());

    touch(hand, 2, true); // K
    EXPECT_EQ(numbers(), "10");
    EXPECT_FALSE(bull_enabled()) << "the total counts only once three numbers show";
    touch(hand, 3, true); // Q
    touch(hand, 4, true); // J
    EXPECT_EQ(numbers(), "10 10 10 30");
    EXPECT_TRUE(bull_enabled());
    EXPECT_FALSE(layer->no_bull_button()->visible());

    touch(hand, 0, true); // a fourth card clears the numbers
    EXPECT_EQ(numbers(), "");
    EXPECT_FALSE(bull_enabled());
    touch(hand, 0, false); // back to K Q J: rewritten in hand order
    EXPECT_EQ(numbers(), "10 10 10 30");
    EXPECT_TRUE(bull_enabled());

    touch(hand, 2, false); // two left: K's number goes
    EXPECT_EQ(numbers(), "10 10");
    EXPECT_FALSE(bull_enabled());
    EXPECT_TRUE(layer->no_bull_button()->visible());
}

TEST_F(GameLayerTest, ThreeRaisedCardsThatMakeNoMultipleOfTenLeaveTheNoBullButton) {
    HandNode& hand = own_hand_dealt();
    for (int index : {0, 1, 2}) touch(hand, index, true); // 7 3 K: 20
    EXPECT_EQ(numbers(), "7 3 10 20");
    EXPECT_TRUE(bull_enabled());
    touch(hand, 1, false);
    touch(hand, 3, true); // 7 K Q: 27
    EXPECT_EQ(numbers(), "7 10 10 27");
    EXPECT_FALSE(bull_enabled());
    EXPECT_TRUE(layer->no_bull_button()->visible());
}

TEST_F(GameLayerTest, RequestsOutsideTheTableOfTypesChangeNothing) {
    HandNode& hand = own_hand_dealt();
    touch(hand, 2, true);
    const std::string before = numbers();
    for (int type : {1003, 1011, 1015, 0, 999, 1016}) {
        post_game_view(type, 0x2D);
        EXPECT_EQ(numbers(), before) << type;
        EXPECT_TRUE(layer->arrange_panel()->visible()) << type;
        EXPECT_FALSE(layer->rob_panel()->visible()) << type;
    }
}

/// The own user at table 3 of the room, in chair 1 and with `status`, and the layer as the room's game frame.
class SeatedLayerTest : public GameLayerTest {
protected:
    void seat_own_user(std::uint8_t status) {
        g_the_global_data.user_data.user_id = kOwnUser;
        log_on(g_the_game_room, kOwnUser);
        feed(g_the_game_room, MDM_GR_USER, SUB_GR_USER_COME, user_come(kOwnUser, 3, 1, status));
        g_the_game_room.set_game_frame_callback(layer.get());
        layer->on_game_scene_message(100, status == USER_STATUS_WATCHING, nullptr, 0);
    }
    bool shown(const std::string& name) {
        engine::Node* node = named(name);
        for (engine::Node* n = node; n && n != layer.get(); n = n->parent())
            if (!n->visible()) return false;
        return node != nullptr;
    }
    static constexpr std::uint32_t kOwnUser = 10001;
};

TEST_F(SeatedLayerTest, AWatcherSeesTheWaitingPictureAndTheChangeTableButtonButNeverTheReadyButton) {
    seat_own_user(USER_STATUS_WATCHING);
    EXPECT_TRUE(shown("StartPanel"));
    EXPECT_TRUE(shown("Image_wait"));
    EXPECT_TRUE(shown("Button_changeroom"));
    EXPECT_FALSE(shown("Button_OK"));
    EXPECT_TRUE(shown("HeadNode_2")) << "the own head, with its watcher badge";
}

TEST_F(SeatedLayerTest, ASeatedPlayerBetweenRoundsSeesTheReadyAndChangeTableButtons) {
    seat_own_user(USER_STATUS_SEATED);
    layer->on_game_scene_message(0, false, nullptr, 0);
    EXPECT_TRUE(shown("Button_OK"));
    EXPECT_TRUE(shown("Button_changeroom"));
    EXPECT_FALSE(shown("Image_wait"));
    // A round running hides the start panel.
    layer->on_game_scene_message(100, false, nullptr, 0);
    EXPECT_FALSE(shown("StartPanel"));
}

} // namespace
} // namespace Game103
