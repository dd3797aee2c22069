// The table scene as the client builds it, drawn offscreen: at every screen shape the room line, the info box, the
// clock and the dice stay clear of the tiles, and the panels the table opens stand over the toolbar and the gift
// pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Game207/game_layer.h"
#include "Game207/game_scene.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/clock_node.h"
#include "Game207/widgets/end_layer.h"
#include "Game207/widgets/get_gift_node.h"
#include "Game207/widgets/info_node.h"
#include "Game207/widgets/toolbar_layer.h"
#include "engine/platform/view.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "panel_scene.h"
#include "screen_regions.h"
#include "table/look_on_layer.h"

namespace Game207 {
namespace {

using testing_support::screen_box;
using testing_support::ScreenBox;

// The comparisons are strict, so boxes that only share an edge do not overlap: a box from x 0, 10
// wide, and one from x 10 give 10 < 10, which is false.
bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Every node below `root` (depth first) that `match` takes.
template <typename T>
std::vector<T*> all_below(
    engine::Node* root, const std::function<bool(T&)>& match = [](T&) { return true; }) {
    // `root` itself is never tested, only what lies below it. The pointers are borrowed from the
    // tree and hold only while their nodes stay in it.
    std::vector<T*> out;
    for (const auto& child : root->children()) {
        // A node that matches is still searched below, so matches nested in one another are all
        // returned, the outer one first.
        if (auto* node = dynamic_cast<T*>(child.get()); node && match(*node)) out.push_back(node);
        for (T* below : all_below<T>(child.get(), match)) out.push_back(below);
    }
    return out;
}

/// The boxes of the shown nodes below `root` whose names start with `prefix`.
std::vector<ScreenBox> shown_boxes(engine::Node* root, const std::string& prefix) {
    // Nodes hidden themselves or through a parent are left out, so a count of the result is a
    // count of what can be seen. An empty result would let an overlap loop pass without checking a
    // thing, which is why callers assert the size first.
    std::vector<ScreenBox> out;
    for (engine::Node* node : all_below<engine::Node>(
             root, [&](engine::Node& n) { return n.name().rfind(prefix, 0) == 0 && n.visible_in_tree(); }))
        out.push_back(screen_box(*node));
    return out;
}

// One window to run the table in. The name becomes part of the test's name and of the
// screenshot's, so it must be unique in its suite and keep to letters, digits and underscores.
struct Shape {
    const char* name;
    int width, height;
    // As the client keeps its design size: by the width below 16:9, else by the height.
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedHeight;
};

/// Whether the box lies clear of the circle.
bool clear_of_circle(const ScreenBox& box, float cx, float cy, float radius) {
    // The point of the box nearest to the centre decides. For a box over x 10 to 20 and y 0 to 10
    // with the centre at (0, 5), that point is (10, 5): squared distance 100, clear of radius 9
    // (81) but not of radius 10, since touching does not count as clear. A centre inside the box
    // gives distance 0.
    const float nx = std::clamp(cx, float(box.x), float(box.x + box.w));
    const float ny = std::clamp(cy, float(box.y), float(box.y + box.h));
    return (nx - cx) * (nx - cx) + (ny - cy) * (ny - cy) > radius * radius;
}

// Builds the whole game scene for each shape. A failed assertion in SetUp keeps the test body from
// running, so the bodies use `scene`, `layer` and the end layer without checking them again.
class TableLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.open(
            {.temp_prefix = "wlqp-game207-layout-", .width = GetParam().width, .height = GetParam().height}));
        // Set before the scene is created, so that the scene is laid out for this shape. One side
        // of the design size is kept and the other follows the window: 1600x720 by height becomes
        // 2400x1080, 960x720 by width becomes 1920x1440.
        engine::Director::instance().view()->set_design_resolution({1920, 1080}, GetParam().policy);
        scene = GameScene::create();
        ASSERT_TRUE(scene);
        engine::Director::instance().run_with_scene(scene);
        panel.run_for(0.2f); // the panels come on the next turns
        layer = scene->game_layer();
        ASSERT_TRUE(layer);
        ASSERT_TRUE(layer->end_layer());
    }
    // The scene reference is dropped while the panel is still open; `layer` points into that scene
    // and must not be used after this.
    void TearDown() override {
        scene.reset();
        panel.close();
    }
    // Null both when there is no such node and when there are several, so a caller's null check
    // also catches a duplicate. Only the game layer is searched, not the rest of the scene.
    template <typename T>
    T* only() {
        const auto found = all_below<T>(layer);
        return found.size() == 1 ? found.front() : nullptr;
    }

    testing_support::PanelScene panel;
    engine::RefPtr<GameScene> scene;
    GameLayer* layer = nullptr;
};

// Fills the table with 14 tiles in every hand and 20 discards at every place, then compares screen
// boxes, so a clash shows up as geometry and needs no reference picture.
TEST_P(TableLayoutTest, TheRoomLineTheInfoBoxTheClockAndTheDiceStayClearOfTheTiles) {
    const unsigned char room_line[] = {
        0xD0, 0xC2, 0xCA, 0xD6, 0xB3, 0xA1, ' ', 0xB5, 0xD7, 0xB7, 0xD6, ' ', '1', '0', '0', 0x00}; // "新手场 底分 100"
    // sizeof counts the closing zero as well, so 16 bytes are passed. The cast is there because
    // the parameter is not const.
    layer->on_game_scene_message(0, false, const_cast<unsigned char*>(room_line), sizeof(room_line));
    MahLayer* tiles = layer->mah_layer();
    ASSERT_TRUE(tiles);
    const std::uint8_t own[14] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41};
    tiles->HandMahSet(own, 14);
    // Place 2 is missing because it is the own hand, filled just above with real tile values; the
    // others take only a count.
    for (int place : {0, 1, 3}) tiles->HandMahSet2(place, 14); // each one's drawn tile too
    std::uint8_t discards[20];
    // The high digit cycles through 1 to 3 and the low one through 1 to 9: i = 0 gives 0x11, i = 1
    // gives 0x22, i = 3 gives 0x14. The largest value possible is 0x39.
    for (int i = 0; i < 20; ++i) discards[i] = static_cast<std::uint8_t>(0x11 + 0x10 * (i % 3) + i % 9);
    for (int place = 0; place < 4; ++place) tiles->PlayedMahSet(place, discards, 20);
    InfoNode* info = only<InfoNode>();
    ClockNode* clock = only<ClockNode>();
    ASSERT_TRUE(info && clock);
    info->SetWallCount(82);
    info->SetBase(100);
    info->SetDice(3, 5);
    clock->SetClock(DIRECTION_RIGHT, 2, 15, nullptr, nullptr);
    panel.run_for(1.1f); // the status bar shows its first second; the dice show for two
    panel.screenshot("game207", std::string("table_layout_") + GetParam().name);

    std::vector<ScreenBox> discard_boxes;
    for (int place = 0; place < 4; ++place)
        for (const ScreenBox& b : shown_boxes(tiles, "PlayedMah" + std::to_string(place) + "_"))
            discard_boxes.push_back(b);
    // Four places with 20 discards each. Without this check, a renamed or hidden tile node would
    // drop out of the overlap loop unnoticed.
    ASSERT_EQ(discard_boxes.size(), 80u);
    const ScreenBox face = screen_box(*clock->find("ImageClockBack"));
    // The ring fills the face but for 7 % at each side.
    const ScreenBox ring{face.x + face.w * 7 / 100, face.y + face.h * 7 / 100, face.w * 86 / 100, face.h * 86 / 100};
    std::vector<std::pair<std::string, ScreenBox>> centre = {{"ring", ring}};
    for (const char* name : {"ImageLeftBack", "ImageBaseBack", "ImageDice1", "ImageDice2"}) {
        // A hidden node could keep clear of the tiles without proving anything, so each one has to
        // be showing before its box is taken.
        ASSERT_TRUE(info->find(name)->visible()) << name;
        centre.emplace_back(name, screen_box(*info->find(name)));
    }
    for (const auto& [name, box] : centre)
        for (const ScreenBox& tile : discard_boxes) EXPECT_FALSE(overlap(box, tile)) << name << " over a discard";
    // The dice are measured against the round ring and not its box, since a die may stand in an
    // empty corner of that box without touching the ring.
    for (const char* die : {"ImageDice1", "ImageDice2"})
        EXPECT_TRUE(clear_of_circle(
            screen_box(*info->find(die)), ring.x + ring.w / 2.0f, ring.y + ring.h / 2.0f, ring.w / 2.0f))
            << die << " clear of the ring";
    EXPECT_TRUE(testing_support::drawn_within_its_box(*info->find("TextLeft")));
    EXPECT_TRUE(testing_support::drawn_within_its_box(*info->find("TextBase")));

    std::vector<ScreenBox> hands = shown_boxes(tiles, "HandMah3_");
    for (const ScreenBox& b : shown_boxes(tiles, "HandMah0_")) hands.push_back(b);
    // 14 tiles each at places 3 and 0, the two hands the room line and the time are compared with.
    ASSERT_EQ(hands.size(), 28u);
    for (const char* name : {"TextRoomInfo", "ImageRoomInfoBack", "ImageTimeBack"}) {
        engine::Node* node = layer->find(name);
        ASSERT_TRUE(node && node->visible_in_tree()) << name;
        for (const ScreenBox& tile : hands) EXPECT_FALSE(overlap(screen_box(*node), tile)) << name << " over a hand";
    }
    EXPECT_TRUE(testing_support::drawn_within_its_box(*layer->find("TextRoomInfo")));
}

// 960x720 is narrower than 16:9 and therefore keeps the design width; the other two keep the
// height.
INSTANTIATE_TEST_SUITE_P(Shapes, TableLayoutTest,
                         ::testing::Values(Shape{"16x9", 1280, 720},
                                           Shape{"4x3", 960, 720, engine::ResolutionPolicy::FixedWidth},
                                           Shape{"20x9", 1600, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, so that the panel test runs only for the shapes instantiated for it and not
// for all three of the layout test.
class TablePanelsTest : public TableLayoutTest {};

// Stacking is checked by pixels: the screen is drawn with the lower node shown and again with it
// hidden, and no difference inside the box means that something covers it.
TEST_P(TablePanelsTest, TheResultPanelCoversTheGiftPopUpAndTheSpectatorPanelCoversTheToolbarsMenu) {
    const auto gifts = all_below<GetGiftNode>(layer);
    ASSERT_EQ(gifts.size(), 4u);
    // Counts on the four gift nodes standing in the tree in the order of the direction constants.
    GetGiftNode* gift = gifts[DIRECTION_BOTTOM];
    gift->ShowGetGift(3);
    panel.run_for(2.1f); // fully grown
    const ScreenBox gift_box = screen_box(*gift);
    // Returns how much of the gift's box changes when the gift is hidden. The gift is shown again
    // at the end, so the probe can be repeated.
    auto gift_shows = [&] {
        const engine::Pixels with = testing_support::draw_screen();
        gift->set_visible(false);
        const engine::Pixels without = testing_support::draw_screen();
        gift->set_visible(true);
        return testing_support::changed_within(with, without, gift_box);
    };
    // Probed first with the result panel closed: the zero expected below means something only if
    // the gift can be seen without the panel.
    EXPECT_GT(gift_shows(), 100) << "the pop-up shows at the own head";
    layer->end_layer()->set_visible(true);
    panel.step();
    panel.screenshot("game207", "result_over_gift");
    EXPECT_EQ(gift_shows(), 0) << "the pop-up draws over the result panel";
    // Closed again so that the result panel does not lie over the spectator panel and the toolbar
    // in the second half.
    layer->end_layer()->set_visible(false);

    LookOnLayer* look_on = only<LookOnLayer>();
    ASSERT_TRUE(look_on);
    look_on->ShowLayer(true);
    panel.step();
    // Filtered by visibility as well as by handler, so a hidden button with the same handler is
    // not taken for the close button.
    const auto closers = all_below<engine::Button>(
        look_on, [](engine::Button& b) { return b.handler_name() == "OnClickSpace" && b.visible_in_tree(); });
    ASSERT_EQ(closers.size(), 1u);
    engine::Node* menu = scene->toolbar()->find("ButtonToolbar");
    ASSERT_TRUE(menu && menu->visible_in_tree());
    const ScreenBox close_box = screen_box(*closers.front());
    // If the two did not share any pixels, the zero difference below would hold whatever the
    // drawing order.
    ASSERT_TRUE(overlap(close_box, screen_box(*menu))) << "the two share a corner of the screen";
    panel.screenshot("game207", "spectators_over_toolbar");
    // The same comparison for the toolbar's menu button, counted only inside the close button's
    // box because the menu may rightly show beside it.
    const engine::Pixels with = testing_support::draw_screen();
    menu->set_visible(false);
    const engine::Pixels without = testing_support::draw_screen();
    menu->set_visible(true);
    EXPECT_EQ(testing_support::changed_within(with, without, close_box), 0) << "the menu shows over the close button";
    EXPECT_TRUE(testing_support::drawn_within_its_box(*closers.front()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TablePanelsTest, ::testing::Values(Shape{"16x9", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Game207
