// The bull table scene as the client builds it, drawn offscreen at 16:9, 4:3 and 20:9: the settled round's result
// numbers keep clear of every hand, plate, head and bet all the way up their rise, the own plate stays on screen,
// and the chat window the table opens stands over the toolbar's menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game103/cards/hand_node.h"
#include "Game103/chat/chat_layer2.h"
#include "Game103/game_layer.h"
#include "Game103/game_scene.h"
#include "Game103/rules/game_data.h"
#include "Game103/table_screen.h"
#include "Game103/widgets/toolbar_layer.h"
#include "engine/platform/view.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "panel_scene.h"
#include "screen_regions.h"

namespace Game103 {
namespace {

using testing_support::screen_box;
using testing_support::ScreenBox;

// Strict comparisons mean that boxes which merely touch do not overlap: one from x 0 with width 10
// and another starting at x 10 are clear of each other.
bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The box covering both, as a number sweeps from one to the other.
ScreenBox span(const ScreenBox& a, const ScreenBox& b) {
    // Works from the outer corners, so the order of the two boxes does not matter. A box at y 100
    // and one at y 160, both 20 high, give y 100 and height 80.
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string describe(const ScreenBox& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h);
}

// Searches depth first and lists a parent before its descendants. The root itself is not tested.
// The pointers are borrowed from the tree and last only as long as their nodes do.
template <typename T>
std::vector<T*> all_below(
    engine::Node* root, const std::function<bool(T&)>& match = [](T&) { return true; }) {
    std::vector<T*> out;
    for (const auto& child : root->children()) {
        if (auto* node = dynamic_cast<T*>(child.get()); node && match(*node)) out.push_back(node);
        // Goes on below every child, matching or not, so nested matches are found too.
        for (T* below : all_below<T>(child.get(), match)) out.push_back(below);
    }
    return out;
}

// One window to test: its size in pixels and how the 1920x1080 design is fitted to it. The name
// ends up in test names and screenshot names.
struct Shape {
    const char* name;
    int width, height;
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::FixedHeight;
};

// Builds the real scene afresh for each test and shape, so nothing a test changes on the table
// carries over to the next.
class BullTableLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        ASSERT_TRUE(panel.open(
            {.temp_prefix = "wlqp-game103-layout-", .width = GetParam().width, .height = GetParam().height}));
        engine::Director::instance().view()->set_design_resolution({1920, 1080}, GetParam().policy);
        scene = GameScene::create();
        ASSERT_TRUE(scene);
        engine::Director::instance().run_with_scene(scene);
        panel.run_for(0.2f); // the panels come on the next turns
        layer = scene->game_layer();
        ASSERT_TRUE(layer);
    }
    // Drops the scene before closing the panel it ran in. The layer pointer must not be used after
    // this.
    void TearDown() override {
        scene.reset();
        panel.close();
    }
    // Joins the prefix and the view, so "HeadNode_" and 2 look up "HeadNode_2". Callers
    // dereference the result at once, so the layout has to contain that node.
    engine::Node* seat_node(const char* prefix, int view) { return layer->find(prefix + std::to_string(view)); }

    testing_support::PanelScene panel;
    engine::RefPtr<GameScene> scene;
    // Not owned; it belongs to the scene held above.
    GameLayer* layer = nullptr;
};

// Fills the four seats, collects the boxes that must stay uncovered, then measures each number at
// the start and at the end of its rise. The comparison covers the whole path between the two, not
// just the resting place.
TEST_P(BullTableLayoutTest, ResultNumbersRiseClearOfTheHandsAndTheOwnPlateStaysOnScreen) {
    const std::vector<std::uint8_t> hands[GAME_PLAYER] = {{0x0D, 0x1C, 0x21, 0x31, 0x23},
                                                          {0x07, 0x23, 0x1D, 0x3C, 0x0B},
                                                          {0x07, 0x13, 0x2D, 0x3C, 0x0B},
                                                          {0x17, 0x33, 0x0D, 0x2C, 0x3B}};
    // View 1 is the only winner, so both the winning and the losing label are measured.
    const std::int64_t scores[GAME_PLAYER] = {-32000, 40000, -4000, -16000};
    TableScreen& screen = *layer;
    for (int v = 0; v < GAME_PLAYER; ++v) {
        HandNode* hand = layer->hand(v);
        ASSERT_TRUE(hand);
        hand->setCards(hands[v], true);
        hand->updateResultType(v == 1 ? 10 : 0, v == 1 ? 4 : 1, false);
        screen.show_chip(v, 4000);
    }
    std::vector<std::pair<std::string, ScreenBox>> others; // what a number must not cover
    for (int v = 0; v < GAME_PLAYER; ++v) {
        // Card nodes count from 1, while views count from 0.
        for (int card = 1; card <= 5; ++card)
            others.emplace_back("card " + std::to_string(v) + "." + std::to_string(card),
                                screen_box(*layer->hand(v)->find("Card_" + std::to_string(card))));
        for (const char* prefix : {"HeadNode_", "ChipNode_"})
            others.emplace_back(prefix + std::to_string(v), screen_box(*seat_node(prefix, v)));
    }
    std::vector<ScreenBox> rise_from(GAME_PLAYER);
    for (int v = 0; v < GAME_PLAYER; ++v) {
        screen.show_result(v, scores[v], true);
        // One step is enough to put the number on screen near the start of its rise. The box is
        // taken in the same pass because the steps for later views move the earlier numbers on.
        panel.step();
        // The sign of the score decides which of the two labels is in use, and the same choice is
        // made again after the rise.
        engine::Node* number = seat_node("ResultNum_", v)->find(scores[v] > 0 ? "winnumber" : "lostnumber");
        ASSERT_TRUE(number && number->visible_in_tree()) << v;
        rise_from[static_cast<std::size_t>(v)] = screen_box(*number);
    }
    panel.run_for(2.0f); // every number has risen and every plate shows
    panel.screenshot("game103", std::string("results_") + GetParam().name);

    const ScreenBox window{0, 0, GetParam().width, GetParam().height};
    std::vector<ScreenBox> numbers;
    for (int v = 0; v < GAME_PLAYER; ++v) {
        engine::Node* plate = layer->hand(v)->find("type_back");
        ASSERT_TRUE(plate && plate->visible_in_tree()) << v;
        // Plates join the list only now, when they are showing. The overlap checks therefore wait
        // for a second loop, or the first numbers would miss the later plates.
        others.emplace_back("plate " + std::to_string(v), screen_box(*plate));
        EXPECT_TRUE(screen_box(*plate).inside(window)) << "plate " << v << " at " << describe(screen_box(*plate));
        engine::Node* number = seat_node("ResultNum_", v)->find(scores[v] > 0 ? "winnumber" : "lostnumber");
        const ScreenBox risen = screen_box(*number);
        EXPECT_TRUE(risen.inside(window)) << "number " << v << " at " << describe(risen);
        numbers.push_back(span(rise_from[static_cast<std::size_t>(v)], risen));
    }
    for (int v = 0; v < GAME_PLAYER; ++v) {
        const ScreenBox& number = numbers[static_cast<std::size_t>(v)];
        // The list covers all seats, so a number must also stay clear of its own cards, head, bet
        // and plate.
        for (const auto& [name, box] : others)
            EXPECT_FALSE(overlap(number, box))
                << "number " << v << " " << describe(number) << " over " << name << " " << describe(box);
        // Starting at v + 1 checks each pair once: six pairs for four numbers.
        for (int w = v + 1; w < GAME_PLAYER; ++w)
            EXPECT_FALSE(overlap(number, numbers[static_cast<std::size_t>(w)])) << "numbers " << v << " and " << w;
    }
}

// Tests the stacking by pixels: if the window covers the menu, hiding the menu changes nothing on
// screen. The second half repeats this with the window closed.
TEST_P(BullTableLayoutTest, TheChatWindowStandsOverTheToolbarsMenu) {
    ASSERT_TRUE(scene->toolbar());
    // The button is recognised by its handler name, and exactly one must match, or the test could
    // measure the wrong button.
    const auto menus = all_below<engine::Button>(scene->toolbar(),
                                                 [](engine::Button& b) { return b.handler_name() == "onClickBase"; });
    ASSERT_EQ(menus.size(), 1u);
    engine::Button* menu = menus.front();
    ASSERT_TRUE(menu->visible_in_tree());
    const auto windows = all_below<ChatLayer2>(layer);
    ASSERT_EQ(windows.size(), 1u);
    ChatLayer2* chat = windows.front();
    chat->ShowLayer(true);
    panel.run_for(1.0f); // slid in
    // Taken once and used for both comparisons, so the open and the closed case look at the same
    // area.
    const ScreenBox menu_box = screen_box(*menu);
    panel.screenshot("game103", std::string("chat_over_toolbar_") + GetParam().name);
    const engine::Pixels with = testing_support::draw_screen();
    // No time is run between the two draws, so the menu is the only thing the test changes between
    // them.
    menu->set_visible(false);
    const engine::Pixels without = testing_support::draw_screen();
    menu->set_visible(true);
    EXPECT_EQ(testing_support::changed_within(with, without, menu_box), 0) << "the menu shows over the chat window";
    chat->ShowLayer(false);
    panel.run_for(1.0f);
    // The control: with the window closed, the same hiding must change more than 100 pixels.
    // Without it, a menu that never drew at all would pass the check above.
    const engine::Pixels closed = testing_support::draw_screen();
    menu->set_visible(false);
    const engine::Pixels closed_without = testing_support::draw_screen();
    menu->set_visible(true);
    EXPECT_GT(testing_support::changed_within(closed, closed_without, menu_box), 100) << "the menu shows on the table";
}

// The two wider shapes keep the design height, 720 / 1080 or two thirds scale. The 4:3 window
// keeps the width instead, 960 / 1920 or half scale, because fitting by height would leave room
// for only 1440 of the 1920 units. The names become test name suffixes, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BullTableLayoutTest,
                         ::testing::Values(Shape{"16x9", 1280, 720},
                                           Shape{"4x3", 960, 720, engine::ResolutionPolicy::FixedWidth},
                                           Shape{"20x9", 1600, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Game103
