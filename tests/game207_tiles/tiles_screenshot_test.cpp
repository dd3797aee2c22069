// A whole table of tiles at 1280 x 720: every place's hand, melds, discards and flowers, the flipped tile, a hint
// and the operation bar, checked where they are drawn by the colours a real set shows there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/game_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "screen_regions.h"
#include "tiles_fixture.h"

namespace {

using namespace Game207;
using game207_tiles_test::TilesTest;
using testing_support::draw_screen;
using testing_support::luma;
using testing_support::mean_colour;
using testing_support::screen_box;

/// The share of a box's pixels whose colour leans to red (r over g and b) or to green (g over r and b).
double share_of(const engine::Pixels& frame, const testing_support::ScreenBox& box, bool red) {
    long hits = 0, all = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            const engine::Color4B c = testing_support::pixel_at(frame, x, y);
            const int lead = red ? c.r - std::max(c.g, c.b) : c.g - std::max(c.r, c.b);
            hits += lead > 30;
            ++all;
        }
    }
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

class TilesScreenshotTest : public TilesTest {
protected:
    void deal_a_table() {
        g_GameData.cbCanPlay = 1;
        tagJiaoInfo& info = g_GameData.stJiaoInfo;
        info = {};
        info.cbCount = 1;
        info.cbMahs[0] = 0x29;
        info.cbLeftCount[0] = 5;
        info.cbMaxFan[0] = 12;
        info.cbAvgFan[0] = 6;
        // Own: a pung of red dragons taken from the left (chair 1), eleven tiles with the drawn one.
        const tagComboMahjong own_melds[] = {{COMBO_PENG, 3, {0x45, 0x45, 0x45, 0xFF}, 1}};
        mah->ComboMahSet(DIRECTION_BOTTOM, own_melds, 1);
        set_own_hand({0x22, 0x23, 0x24, 0x27, 0x27, 0x13, 0x14, 0x15, 0x36, 0x46, 0x29});
        const tagComboMahjong right_melds[] = {{COMBO_MING_GANG, 4, {0x18, 0x18, 0x18, 0x18}, 2}};
        mah->ComboMahSet(DIRECTION_RIGHT, right_melds, 1);
        mah->HandMahSet2(DIRECTION_RIGHT, 9);
        mah->HandMahSet2(DIRECTION_TOP, 13);
        mah->HandMahSet2(DIRECTION_LEFT, 13);
        const std::uint8_t top[] = {0x28, 0x19, 0x42, 0x46, 0x24, 0x13, 0x17, 0x24, 0x12, 0x19, 0x43, 0x41, 0x23};
        const std::uint8_t right[] = {0x13, 0x45, 0x44, 0x44, 0x21, 0x16, 0x17, 0x17, 0x33};
        const std::uint8_t own[] = {0x21, 0x39, 0x27, 0x13, 0x11, 0x29, 0x21, 0x41, 0x18, 0x29, 0x18, 0x15, 0x12, 0x14};
        const std::uint8_t left[] = {0x46, 0x43, 0x42, 0x42, 0x18, 0x21, 0x39, 0x37, 0x44, 0x23};
        mah->PlayedMahSet(DIRECTION_TOP, top, 13);
        mah->PlayedMahSet(DIRECTION_RIGHT, right, 9);
        mah->PlayedMahSet(DIRECTION_BOTTOM, own, 14);
        mah->PlayedMahSet(DIRECTION_LEFT, left, 10);
        const std::uint8_t flowers[] = {0x51, 0x55};
        mah->HuaMahSet(DIRECTION_BOTTOM, flowers, 2);
        const std::uint8_t one_flower[] = {0x53};
        mah->HuaMahSet(DIRECTION_TOP, one_flower, 1);
        mah->HuaMahSet(DIRECTION_RIGHT, one_flower, 1);
        mah->HuaMahSet(DIRECTION_LEFT, flowers, 2);
        mah->FanPaiMahSet(DIRECTION_TOP, 0x47);
        g_GameData.nActionMask = 0x88;
        bar->UpdateAction();
        run_for(1.5f);
    }
};

TEST_F(TilesScreenshotTest, AFullTableShowsFacesBacksMeldsAndTheBar) {
    deal_a_table();
    const std::string path = shot("full_table");
    EXPECT_TRUE(std::filesystem::exists(path));
    const engine::Pixels frame = draw_screen();

    // Own tiles: cream faces; the red dragons of the meld read red, the green dragon green.
    const engine::Color4B character = mean_colour(frame, screen_box(*own_slot(3)));
    EXPECT_GT(luma(character), 170) << "an own tile is a light face";
    const testing_support::ScreenBox red_dragon = screen_box(*mah->combo_slot(DIRECTION_BOTTOM, 0, 1));
    EXPECT_GT(share_of(frame, red_dragon, true), 0.08) << "中 reads red";
    EXPECT_LT(share_of(frame, red_dragon, false), 0.01);
    const testing_support::ScreenBox green_dragon = screen_box(*own_slot(12)).grown(-10);
    EXPECT_GT(share_of(frame, green_dragon, false), 0.05) << "發 reads green";
    EXPECT_LT(share_of(frame, green_dragon, true), 0.01);
    const testing_support::ScreenBox two_characters = screen_box(*own_slot(3)).grown(-10);
    EXPECT_GT(share_of(frame, two_characters, true), 0.04) << "萬 reads red";
    // Backs of the opposite hand are jade.
    const engine::Color4B back = mean_colour(frame, screen_box(*mah->hand_slot(DIRECTION_TOP, 5)).grown(-3));
    EXPECT_GT(back.g, back.r + 50) << "a back is jade";
    // The flipped tile has turned its face up: light, over the felt.
    EXPECT_GT(luma(mean_colour(frame, screen_box(*mah->fan_pai_image()).grown(-3))), 160);
    EXPECT_TRUE(testing_support::drawn_within_its_box(*mah->fan_pai_image()));
    // The hint over the drawn tile, the meld arrow and the win button are drawn where the tree says.
    EXPECT_TRUE(mah->hint(13)->visible());
    EXPECT_TRUE(testing_support::drawn_within_its_box(*mah->hint(13)));
    EXPECT_TRUE(testing_support::drawn_within_its_box(*mah->combo_arrow(DIRECTION_BOTTOM, 0)));
    const engine::Color4B win = mean_colour(frame, screen_box(*bar->button(ActionNode::kHu)).grown(-30));
    EXPECT_GT(win.r, win.g + 60) << "胡 is cinnabar";
    // Every discard area and the right meld are drawn, and the own hand stays inside the screen.
    for (int d = 0; d < kMahPlaces; ++d)
        EXPECT_TRUE(testing_support::drawn_within_its_box(*mah->played_slot(d, 0), 0.3)) << d;
    EXPECT_TRUE(testing_support::drawn_within_its_box(*mah->combo_slot(DIRECTION_RIGHT, 0, 3), 0.3));
    const testing_support::ScreenBox screen{0, 0, 1280, 720};
    EXPECT_TRUE(screen_box(*own_slot(3)).inside(screen));
    EXPECT_TRUE(screen_box(*own_slot(13)).inside(screen));
}

} // namespace
