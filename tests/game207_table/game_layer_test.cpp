// The table's controller layer in a scene of this process, from its baked layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game207/game_layer.h"
#include "Game207/table_messages.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/clock_node.h"
#include "core/clients/game_room.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "panel_scene.h"
#include "screen_regions.h"

namespace Game207 {
namespace {

// Builds the real layer inside a small running scene and removes it again after the test. The game
// data and the room that the layer reads are globals, which this fixture does not reset, so a test
// that depends on the own chair or the room sets them itself.
class GameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use layer
        // without checking it.
        ASSERT_TRUE(panel.open({.temp_prefix = "wlqp-game207-"}));
        scene = panel.run_backdrop_scene();
        layer = GameLayer::create_from_file(GameLayer::kLayout);
        ASSERT_TRUE(layer);
        scene->add_child(layer.get());
        panel.step();
    }
    // The references to the layer and the scene are dropped before the panel that ran them is
    // closed.
    void TearDown() override {
        layer.reset();
        scene.reset();
        panel.close();
    }
    template <typename W>
    W* named(const std::string& name) {
        // Null when the layout has no such name and also when the node is of another type.
        return dynamic_cast<W*>(layer->find(name));
    }

    testing_support::PanelScene panel;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameLayer> layer;
};

// The first zero byte of the record is at 250, beyond the 128-byte field, so the text must be cut
// at the field's end and not at the zero. The second message is shorter than the field: its text
// ends at the zero, the 'x' behind it is ignored, and the GBK bytes come out as UTF-8.
TEST_F(GameLayerTest, TheRoomLineIsTheFirst128BytesOfTheScene) {
    std::vector<unsigned char> record(300, 'A');
    record[250] = 0;
    layer->on_game_scene_message(0, false, record.data(), static_cast<int>(record.size()));
    auto* text = named<engine::Text>("TextRoomInfo");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), std::string(128, 'A'));
    EXPECT_TRUE(named<engine::Node>("ImageRoomInfoBack")->visible());

    const unsigned char gbk[] = {0xD0, 0xC2, 0xCA, 0xD6, 0xB3, 0xA1, 0x00, 'x'}; // "新手场"
    layer->on_game_scene_message(100, false, const_cast<unsigned char*>(gbk), sizeof(gbk));
    EXPECT_EQ(text->text(), "新手场");
}

TEST_F(GameLayerTest, TheTableStartsWithItsGameButtonsHiddenAndTheClockShownAfterASecond) {
    for (const char* hidden : {"ButtonReady",
                               "ButtonChangeTable",
                               "ButtonCancelTuoGuan",
                               "ButtonShare",
                               "ButtonMission",
                               "ButtonFriend",
                               "ImageLiuJu",
                               "ImageTimeBack",
                               "TextTime"}) {
        SCOPED_TRACE(hidden);
        ASSERT_TRUE(named<engine::Node>(hidden));
        EXPECT_FALSE(named<engine::Node>(hidden)->visible());
    }
    // Here a missing button is as good as a hidden one, unlike the names above, which must exist.
    EXPECT_TRUE(named<engine::Node>("ButtonDiss") == nullptr || !named<engine::Node>("ButtonDiss")->visible());
    // Just over one second, enough for the first tick that fills in and shows the time.
    panel.run_for(1.05f);
    EXPECT_TRUE(named<engine::Node>("TextTime")->visible());
    EXPECT_EQ(named<engine::Text>("TextTime")->text().size(), 5u); // "hh:mm"
    EXPECT_EQ(named<engine::Text>("TextDelay")->text(), "0ms");
}

TEST_F(GameLayerTest, AReadyClockRunningOutInAFriendRoomStaysInViewAndSendsNobodyAway) {
    struct_room_data room;
    room.kind_id = 207;
    room.room_type = 5;
    g_the_game_room.set_room_data(room);
    auto* ready = named<engine::Node>("ButtonReady");
    ASSERT_TRUE(ready);
    ready->set_visible(true);                                            // the player has not readied
    static_cast<TableScreen&>(*layer).set_clock(DIRECTION_BOTTOM, 5, 2); // the ready clock, 2 s
    ASSERT_NE(layer->clock_node(), nullptr);
    EXPECT_TRUE(layer->clock_node()->visible());
    // Half a second longer than the clock runs, so its end has been handled before the checks.
    panel.run_for(2.5f);
    EXPECT_EQ(layer->clock_node()->seconds_left(), 0);
    EXPECT_TRUE(layer->clock_node()->visible()) << "shown again at 0";
    // Leaving the table would replace the running scene or detach the layer, so both are compared.
    EXPECT_EQ(engine::Director::instance().running_scene(), scene.get()) << "the table was left";
    EXPECT_EQ(layer->parent(), scene.get());
    EXPECT_TRUE(ready->visible());
    // The room is a global that outlives the fixture; an empty record goes back so that later
    // tests do not run in this one.
    g_the_game_room.set_room_data(struct_room_data{});
}

/// Every picture below `node` that starts with `prefix`.
int pictures_below(const engine::Node* node, const std::string& prefix) {
    // Visibility is not looked at, so a hidden picture still counts and a count that falls means
    // the picture has left the tree. The node itself is not counted, just what lies below it.
    int count = 0;
    for (const auto& child : node->children()) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        if (auto* image = dynamic_cast<const engine::ImageView*>(child.get());
            image && image->picture().rfind(prefix, 0) == 0) {
            ++count;
        }
        count += pictures_below(child.get(), prefix);
    }
    return count;
}

TEST_F(GameLayerTest, AFourthEmotionAtASeatTakesTheOldestOfTheThreeShownAway) {
    g_GameData.SetMyChair(1);
    // Both numbers are four bytes long with the low byte first.
    const std::vector<unsigned char> emotion = {0x01, 0, 0, 0, 0x03, 0, 0, 0}; // chair 1, emotion 3
    for (int i = 0; i < 4; ++i) {
        dispatch_game_message(103, wire_bytes(emotion.data(), emotion.size()), g_GameData, *layer);
        panel.step();
    }
    // Four were sent, so one had to go when the last arrived.
    EXPECT_EQ(pictures_below(layer.get(), "res/sprite_public/emotion/"), 3);
    panel.run_for(2.0f); // each one ends on its own
    EXPECT_EQ(pictures_below(layer.get(), "res/sprite_public/emotion/"), 0);
}

// Plays a connection loss in order: a discard and an offer are left open, StartGame begins the
// table anew, and the replayed discards follow. Nothing of the old turn may remain on screen or in
// the game data, and a claim window that comes afterwards must still work.
TEST_F(GameLayerTest, AReconnectTakesDownThePlayedTileAndTheOfferThatTheLostConnectionLeftStanding) {
    using testing_support::draw_screen;
    using testing_support::luma;
    using testing_support::mean_colour;
    using testing_support::screen_box;
    g_GameData.SetMyChair(0);
    // The bytes are taken by value because the handler wants a writable pointer. The step lets the
    // layer act on a message before anything is checked.
    const auto receive = [this](int sub, std::vector<unsigned char> bytes) {
        layer->on_game_message(sub, bytes.data(), static_cast<int>(bytes.size()));
        panel.step();
    };
    MahLayer* mah = layer->mah_layer();
    ASSERT_TRUE(mah && layer->action_node());
    // The own discard of the nine of characters shows enlarged; the connection drops before its flight comes.
    receive(51, {0x00, 0x29});
    engine::ImageView* played = mah->playing_image(DIRECTION_BOTTOM);
    ASSERT_TRUE(played && played->visible());
    // Drawn in by 4 on the sides so that the tile's border does not mix into the mean colour. The
    // box is kept for the later look at the same spot.
    const testing_support::ScreenBox played_box = screen_box(*played).grown(-4);
    EXPECT_GT(luma(mean_colour(draw_screen(), played_box)), 170) << "the enlarged tile is a light face";
    // An offer to pung that the table acts on while the client is away.
    std::vector<unsigned char> offer(30, 0);
    // 0x08 is the pung bit of the operation mask.
    offer[1] = 0x08;
    receive(50, offer);
    const auto shown_buttons = [this] {
        int shown = 0;
        for (const auto& child : layer->action_node()->children()) shown += child->visible() ? 1 : 0;
        return shown;
    };
    // Without buttons on show here, the count of 0 expected after the reconnect would prove
    // nothing.
    ASSERT_GT(shown_buttons(), 0);

    layer->StartGame();
    panel.step();
    // The replay: the discard lies among the own discards; the table has moved on to the next turn.
    std::vector<unsigned char> discards(32, 0xFF);
    // The same 0x29 as the open discard, now in the first place, which the check of slot 0 below
    // relies on.
    discards[0] = 0x29;
    discards[30] = 1;
    discards[31] = 0;
    receive(44, discards);
    panel.run_for(1.6f); // longer than a discard's wait and flight

    EXPECT_FALSE(played->visible());
    EXPECT_FALSE(mah->flying_image()->visible());
    // Reads the drawn pixels as well as the visible flag, so another node left showing the light
    // tile there would be noticed. The limits 170 and 140 leave a gap between tile and table.
    EXPECT_LT(luma(mean_colour(draw_screen(), played_box)), 140) << "the table shows through where it stood";
    EXPECT_TRUE(mah->played_slot(DIRECTION_BOTTOM, 0)->visible());
    EXPECT_EQ(shown_buttons(), 0);
    // The buttons are one half of the offer; the permission to play and the mask in the global
    // data must be cleared along with them.
    EXPECT_EQ(g_GameData.cbCanPlay, 0);
    EXPECT_EQ(g_GameData.nActionMask, 0);

    // A claim window replayed shows its tile again, and its flight takes it on.
    receive(51, {0x03, 0x17});
    // With chair 0 as the own seat, chair 3 is shown on the right.
    EXPECT_TRUE(mah->playing_image(DIRECTION_RIGHT)->visible());
    receive(66, {0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    // The change from the enlarged tile to the flying one is checked after a single step, while
    // the flight is still under way.
    EXPECT_FALSE(mah->playing_image(DIRECTION_RIGHT)->visible());
    EXPECT_TRUE(mah->flying_image()->visible());
}

} // namespace
} // namespace Game207
