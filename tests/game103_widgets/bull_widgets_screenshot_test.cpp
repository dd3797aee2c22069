// The bull table's small widgets as the table places them, filled with real data: four heads (the banker's flag,
// a watcher's badge), their bets, the centre countdown and a seat clock, the settlement's numbers, a gift pop-up;
// and the open mission panel over its backdrop.
#include <gtest/gtest.h>

#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/get_gift_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "core/net/game_user_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "screen_regions.h"
#include "widgets_fixture.h"

namespace {

using namespace Game103;
using game103_widgets_test::WidgetsTest;
using testing_support::drawn_within_its_box;
using testing_support::mean_colour;
using testing_support::screen_box;

/// The mean colour of the bright pixels (the glyphs' faces, not their edges or what lies behind) of a node's box.
engine::Color4B bright_colour(const engine::Pixels& frame, const engine::Node& node) {
    // Averages over the node's box on screen, so the frame must have been drawn while the node
    // stood where it is now.
    const auto box = screen_box(node);
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const engine::Color4B c = testing_support::pixel_at(frame, x, y);
            // Dark and middling pixels are left out of both the sums and the count, so they do not
            // pull the mean down.
            if (testing_support::luma(c) < 150) continue;
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    // Avoids dividing by zero when the box holds no bright pixel.
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

// Places everything in one scene, lets the animations and clocks run, then checks texts and pixels
// from a single moment.
TEST_F(WidgetsTest, ScreenshotOfTheBullTablesWidgets) {
    const char* names[] = {"南山", "听雨", "山间客", "清风"};
    const long long golds[] = {9200, 1520000, 128000, 86000};
    // These are design units, while the boxes checked later are screen pixels. That is how a head
    // at x 1800 can still lie inside a window 1280 wide.
    const engine::Vec2 places[] = {{960, 860}, {1800, 640}, {100, 300}, {100, 640}};
    const engine::Vec2 chip_places[] = {{960, 720}, {1800, 500}, {100, 160}, {100, 500}};
    const long long bets[] = {0, 4000, 2000, 2000};
    const long long results[] = {1200, -600, 0, -600};
    // Plain pointers for the checks below. The scene keeps the nodes alive once the local
    // references end with each pass. The first chip and the last number stay null, so later loops
    // must skip them.
    HeadNode* heads[4] = {};
    ChipNode* chips[4] = {};
    ResultNumerNode* numbers[4] = {};
    for (int seat = 0; seat < 4; ++seat) {
        engine::RefPtr<HeadNode> head = HeadNode::CreateHeadNode();
        ASSERT_TRUE(head);
        head->set_position(places[seat]);
        scene->add_child(head.get());
        head->SetViewChiar(static_cast<std::uint8_t>(seat));
        const tagUserData u = user(3001 + seat, names[seat], golds[seat], 2 + seat * 5, seat % 2);
        head->setUserData(&u);
        // True for the last seat only, which leaves the others as examples of a hidden badge.
        head->ShowLookWait(seat == 3);
        heads[seat] = head.get();
        if (seat == 0) continue; // the banker bets nothing
        engine::RefPtr<ChipNode> chip = ChipNode::CreateChipNode();
        chip->set_position(chip_places[seat]);
        scene->add_child(chip.get());
        chip->SetDownChips(bets[seat]);
        chips[seat] = chip.get();
    }
    heads[0]->SetBankFlagVisable(true);
    // Three numbers cover a gain, a loss and zero.
    for (int seat = 0; seat < 3; ++seat) {
        engine::RefPtr<ResultNumerNode> number = ResultNumerNode::CreateResultNumerNode();
        // Seat 1 stands near the right edge, so its number goes to the left, 1800 - 260 = 1540.
        // The others go to the right: 1190 for seat 0 and 330 for seat 2.
        const engine::Vec2 target{places[seat].x + (seat == 1 ? -260 : 230), places[seat].y};
        // Starts 60 units short of the target in y, which gives the animation a distance to cover.
        number->set_position({target.x, target.y - 60});
        scene->add_child(number.get());
        number->SetResultValue(results[seat]);
        number->PlayResultNodeAni(target);
        numbers[seat] = number.get();
    }
    engine::RefPtr<ClockNode> centre = ClockNode::CreateClockNode();
    centre->set_position(960, 540);
    scene->add_child(centre.get());
    centre->SetColockEvent(kClockEventLeave);
    centre->StartClockDown(8, 3);
    engine::RefPtr<ClockNode> seat_clock = ClockNode::CreateClockNode();
    seat_clock->set_position(1800, 820);
    scene->add_child(seat_clock.get());
    seat_clock->SetColockEvent(kClockEventNone);
    seat_clock->StartClockDown(5, 3);
    engine::RefPtr<GetGiftNode> gift = GetGiftNode::CreateSelf();
    gift->set_position(560, 300);
    scene->add_child(gift.get(), 3);
    gift->ShowGetGift(5);

    // Just over two seconds, so both clocks have counted down twice, 8 to 6 and 5 to 3, and the
    // reading does not fall right on a tick.
    run_for(2.05f);
    shot("bull_widgets");
    const engine::Pixels frame = testing_support::draw_screen();

    EXPECT_EQ(centre->widget<engine::BitmapText>("clock_number")->text(), "6");
    EXPECT_EQ(seat_clock->widget<engine::BitmapText>("clock_number")->text(), "3");
    for (ClockNode* clock : {centre.get(), seat_clock.get()}) {
        EXPECT_TRUE(drawn_within_its_box(*clock->find("clock_bg")));
        EXPECT_TRUE(drawn_within_its_box(*clock->find("clock_number")));
    }
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(names[seat]);
        for (const char* part : {"Image_head", "Text_name", "BitmapFontLabel_score"})
            EXPECT_TRUE(drawn_within_its_box(*heads[seat]->find(part))) << part;
        EXPECT_TRUE(screen_box(*heads[seat]).inside({0, 0, 1280, 720}));
    }
    EXPECT_TRUE(drawn_within_its_box(*heads[0]->find("bankflag")));
    // Gold here means strong red with clearly less blue: red above 180 and more than 60 above
    // blue.
    const auto flag = bright_colour(frame, *heads[0]->find("bankflag"));
    EXPECT_GT(flag.r, 180) << "the banker's flag is gold";
    EXPECT_GT(flag.r, flag.b + 60);
    EXPECT_TRUE(drawn_within_its_box(*heads[3]->find("wait_flag")));
    // Seat 1 is neither banker nor watcher, so both marks must be hidden; a flag that always
    // showed would fail here.
    EXPECT_FALSE(heads[1]->find("wait_flag")->visible());
    EXPECT_FALSE(heads[1]->find("bankflag")->visible());
    // From ten thousand up to this amount at least, the label has to shorten: 1520000 / 10000
    // gives 152 followed by the character for ten thousand.
    EXPECT_EQ(heads[1]->widget<engine::BitmapText>("BitmapFontLabel_score")->text(), "152万");

    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_TRUE(drawn_within_its_box(*chips[seat]->find("LabelDownChip"))) << seat;
        // The coin stands over the plate's left end.
        EXPECT_TRUE(drawn_within_its_box(*chips[seat]->find("Image_downchip"), 0.02, 24)) << seat;
    }
    EXPECT_EQ(chips[1]->widget<engine::BitmapText>("LabelDownChip")->text(), "4000");

    auto* gain = numbers[0]->widget<engine::BitmapText>("winnumber");
    auto* loss = numbers[1]->widget<engine::BitmapText>("lostnumber");
    // Zero uses the losing label but carries no sign.
    auto* nothing = numbers[2]->widget<engine::BitmapText>("lostnumber");
    EXPECT_EQ(gain->text(), "+1200");
    EXPECT_EQ(loss->text(), "-600");
    EXPECT_EQ(nothing->text(), "0");
    for (engine::BitmapText* label : {gain, loss, nothing}) EXPECT_TRUE(drawn_within_its_box(*label)) << label->text();
    const auto gold = bright_colour(frame, *gain);
    const auto silver = bright_colour(frame, *loss);
    EXPECT_GT(gold.r, gold.b + 50) << "a gain is gold";
    // Grey means that red and blue nearly agree. Black would pass that as well, so the brightness
    // check after it is needed.
    EXPECT_LT(std::abs(silver.r - silver.b), 30) << "a loss is grey";
    EXPECT_GT(testing_support::luma(silver), 150);
    EXPECT_TRUE(drawn_within_its_box(*gift->find("BMFontGift")));
}

// Opens the panel with two filled rows and an empty one between them, then checks the rows and how
// much the backdrop darkens the table.
TEST_F(WidgetsTest, ScreenshotOfTheOpenMissionPanel) {
    engine::RefPtr<MissionNode> mission = MissionNode::CreateMissionNode();
    ASSERT_TRUE(mission);
    mission->set_position(1780, 200);
    scene->add_child(mission.get());
    mission->set_visible(false);
    mission->set_hidden_position(mission->position());
    // The reference frame for the brightness check at the end; it has to be drawn while the panel
    // is still hidden.
    const engine::Pixels before = testing_support::draw_screen();
    // The zero in the middle is the empty row: rows 0 and 2 must show and row 1 must not.
    mission->SetMissionInfo(CMD_S_MissionInfo{{4, 0, 2}});
    mission->ShowLayer(true);
    run_for(0.3f);
    shot("mission_open");
    const engine::Pixels frame = testing_support::draw_screen();

    EXPECT_TRUE(screen_box(*mission->find("ImageBack")).inside({0, 0, 1280, 720}));
    // The row number fills the %d in the name, so row 0 is looked up as "ImageMBack0".
    EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMBack%d", 0)->visible());
    EXPECT_FALSE(mission->widget<engine::ImageView>("ImageMBack%d", 1)->visible());
    EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMBack%d", 2)->visible());
    for (int row : {0, 2}) {
        EXPECT_TRUE(drawn_within_its_box(*mission->widget<engine::ImageView>("ImageMission%d", row))) << row;
        EXPECT_TRUE(drawn_within_its_box(*mission->widget<engine::BitmapText>("TextFontGift%d", row))) << row;
    }
    // The label is not the row's own entry: the 4 sent for row 0 reads "2", and the 2 sent for row
    // 2 reads "4".
    EXPECT_EQ(mission->widget<engine::BitmapText>("TextFontGift%d", 0)->text(), "2");
    EXPECT_EQ(mission->widget<engine::BitmapText>("TextFontGift%d", 2)->text(), "4");
    // The backdrop darkens the table's light band beside the panel.
    const testing_support::ScreenBox beside{900, 420, 300, 50};
    // Requires a drop of more than 30 percent: a band with brightness 100 before must come out
    // below 70, so a slight change does not pass for a backdrop.
    EXPECT_LT(testing_support::luma(mean_colour(frame, beside)),
              testing_support::luma(mean_colour(before, beside)) * 0.7);
}

} // namespace
