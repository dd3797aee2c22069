// The own hand and a face-down hand of another seat at 1280 x 720 with the calculator between them: three raised
// cards make 10 + 7 + 3 = 20, the other seat shows its result plate. Checked where they are drawn by the colours
// the cards show there.
#include <gtest/gtest.h>

#include <filesystem>

#include "cards_fixture.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "screen_regions.h"

namespace {

using namespace Game103;
using game103_cards_test::CardsTest;
using testing_support::draw_screen;
using testing_support::drawn_within_its_box;
using testing_support::luma;
using testing_support::mean_colour;
using testing_support::screen_box;

TEST_F(CardsTest, AHandWithThreeCardsRaisedAndTheCalculatorShowingTheirSum) {
    show_own_hand({0x3d, 0x27, 0x03, 0x1c, 0x2b});
    for (int i : {0, 1, 2}) tap(own_card(i));
    calc->SetCalculateBgVisable(true);
    calc->SetTextNumShow(10);
    calc->SetTextNumShow(7);
    calc->SetTextNumShow(3);
    calc->setTextFontTotalShow(3);
    other->setCards({0x3e, 0x3e, 0x3e, 0x3e, 0x3e}, true);
    other->updateResultType(8, 2, false);
    step();

    const std::string path = shot("hand_and_calculator");
    EXPECT_TRUE(std::filesystem::exists(path));
    const engine::Pixels frame = draw_screen();

    // Own cards: ivory faces, the raised three higher on the screen than the lowered two.
    for (int i = 0; i < 5; ++i) {
        const auto box = screen_box(*own_card(i));
        EXPECT_GT(luma(mean_colour(frame, box)), 170) << "card " << i << " shows an ivory face";
    }
    EXPECT_LT(screen_box(*own_card(0)).y + 20, screen_box(*own_card(3)).y) << "raised cards stand higher";

    // The other seat's cards show their red backs.
    const engine::Color4B back = mean_colour(frame, screen_box(*other->cards()[2]));
    EXPECT_GT(back.r, back.g + 60) << "a face-down card is red";

    // The sum and the result plate are drawn where the node tree puts them.
    EXPECT_EQ(calc->number(4)->text(), "20");
    EXPECT_TRUE(drawn_within_its_box(*calc->number(4)));
    EXPECT_TRUE(drawn_within_its_box(*calc->number(1)));
    EXPECT_TRUE(drawn_within_its_box(*other->mode_picture()));
    EXPECT_TRUE(drawn_within_its_box(*other->multiple_picture()));
    // The total's slot is gold, a point's slot ink.
    const engine::Color4B total = mean_colour(frame, screen_box(*calc->number(4)).grown(6));
    const engine::Color4B point = mean_colour(frame, screen_box(*calc->number(2)).grown(6));
    EXPECT_GT(luma(total), luma(point) + 40);
}

TEST_F(CardsTest, TheBetButtonsShowTheirLevels) {
    calc->bet_panel()->set_visible(true);
    step();
    shot("bet_buttons");
    for (int level = 1; level <= 4; ++level)
        EXPECT_TRUE(drawn_within_its_box(*static_cast<engine::Node*>(calc->bet_button(level)), 0.2));
}

TEST_F(CardsTest, AnArrangedHandWithItsResultAndAFinishedSeat) {
    show_own_hand({0x1a, 0x25, 0x0d, 0x3c, 0x2b});
    own->moveCardsWithAction({0x1a, 0x25, 0x0d, 0x3c, 0x2b});
    own->updateResultType(5, 1, false);
    other->setCards({0x3e, 0x3e, 0x3e, 0x3e, 0x3e}, true);
    other->finish_mark()->set_visible(true);
    run_for(0.3f);
    shot("arranged_and_finished");
    EXPECT_TRUE(drawn_within_its_box(*own->mode_picture()));
    EXPECT_TRUE(drawn_within_its_box(*own->multiple_picture()));
    EXPECT_TRUE(drawn_within_its_box(*other->finish_mark(), 0.2));
    // The plate lies under the cards, clear of them.
    EXPECT_LE(screen_box(*own_card(2)).y + screen_box(*own_card(2)).h, screen_box(*own->result_panel()).y + 4);
}

} // namespace
