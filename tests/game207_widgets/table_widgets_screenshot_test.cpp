// The table's small widgets together as the table places them, filled with real data, in one screenshot: four
// heads (one banker, one owner, an empty seat), the clock toward the right place, the information box with dice,
// a pung banner, a gift pop-up and the open mission panel.
#include <gtest/gtest.h>

#include "Game207/rules/game_data.h"
#include "Game207/widgets/animate_layer.h"
#include "Game207/widgets/clock_node.h"
#include "Game207/widgets/get_gift_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/info_node.h"
#include "Game207/widgets/mission_node.h"
#include "core/net/game_user_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "screen_regions.h"
#include "widgets_fixture.h"

namespace {

using namespace Game207;
using game207_widgets_test::WidgetsTest;
using testing_support::drawn_within_its_box;

// Place 0 stands at x = 400 and is offline, place 1 at x = 800 and is auto-played. No host is set,
// because nothing is tapped here.
TEST_F(WidgetsTest, ScreenshotOfAnOfflineAndAnAutoPlayedHead) {
    HeadNode* heads[2] = {};
    for (int place = 0; place < 2; ++place) {
        engine::RefPtr<HeadNode> head = HeadNode::CreateHeadNode();
        ASSERT_TRUE(head);
        head->set_position(400 + 400 * place, 400);
        scene->add_child(head.get());
        const tagUserData u = user(2001 + place, place == 0 ? "断线的南山" : "托管的清风", 92000, 5);
        head->SetUserData(&u);
        // This has to follow SetUserData, which puts the user's own face back and would wipe the
        // away picture.
        head->SetAwayHead(place == 0, place == 1);
        heads[place] = head.get();
    }
    // Lets the scene run a few frames before the picture is taken and the drawn boxes are checked.
    run_for(0.1f);
    shot("heads_offline_robot");
    for (HeadNode* head : heads) EXPECT_TRUE(drawn_within_its_box(*head->find("ImageHead")));
    EXPECT_EQ(heads[0]->widget<engine::ImageView>("ImageHead")->picture(), "res/rvmj/common/offline.png");
    EXPECT_EQ(heads[1]->widget<engine::ImageView>("ImageHead")->picture(), "res/rvmj/common/robot.png");
}

TEST_F(WidgetsTest, ScreenshotOfTheTablesWidgets) {
    const char* names[] = {"南山", "听雨", "山间客", "清风"};
    const engine::Vec2 places[] = {{1240, 840}, {1720, 560}, {60, 160}, {60, 560}};
    HeadNode* heads[4] = {};
    for (int place = 0; place < 4; ++place) {
        engine::RefPtr<HeadNode> head = HeadNode::CreateHeadNode();
        ASSERT_TRUE(head);
        head->set_scale(0.9f);
        head->set_position(places[place]);
        scene->add_child(head.get());
        heads[place] = head.get();
        // Place 1 is the empty seat. It gets no user, wind or score, which is why the label checks
        // further down go over places 0, 2 and 3 only.
        if (place == 1) {
            head->SetMode(HEAD_MODE_INVITE);
            continue;
        }
        // Each place gets its own amount and face: place 0 has 92000 and face 3, place 2 has
        // 3132000 and face 11, place 3 has 4652000 and face 15. The faces stay within the stock
        // pictures, which end at 18.
        const tagUserData u = user(2001 + place, names[place], 92000 + 1520000 * place, 3 + place * 4);
        head->SetUserData(&u);
        head->SetDirMah(static_cast<std::uint8_t>(place));
    }
    heads[2]->SetBanker();
    heads[0]->SetRoomMaster();

    engine::RefPtr<InfoNode> info = InfoNode::CreateInfoNode();
    info->set_position(700, 440); // around the clock below, as at the table
    scene->add_child(info.get());
    info->SetWallCount(36);
    info->SetBase(100);
    info->SetDice(4, 6);

    engine::RefPtr<ClockNode> clock = ClockNode::CreateClockNode();
    clock->set_position(860, 440);
    scene->add_child(clock.get());
    clock->SetClock(DIRECTION_RIGHT, 2, 8, nullptr, nullptr);

    engine::RefPtr<GetGiftNode> gift = GetGiftNode::CreateSelf();
    gift->set_position(1150, 600);
    scene->add_child(gift.get());
    gift->ShowGetGift(3);

    engine::RefPtr<AnimateLayer> banners = AnimateLayer::create();
    scene->add_child(banners.get(), 1);
    banners->PlayCommonAnimate({520, 300}, "peng");

    engine::RefPtr<MissionNode> mission = MissionNode::CreateMissionNode();
    mission->set_position(1560, 300);
    scene->add_child(mission.get());
    const tagMissionInfo2 record{{2, 0, 5}};
    mission->SetMissionInfo2(&record);
    mission->ShowLayer(true);

    // Long enough for the widgets to run their opening frames, yet the gift pop-up must still be
    // up afterwards, because its label is checked below.
    run_for(1.0f);
    // The shot is taken before the checks, so there is a picture to look at when one of them
    // fails.
    shot("table_widgets");

    for (int place : {0, 2, 3}) {
        EXPECT_TRUE(drawn_within_its_box(*heads[place]->find("TextNick"))) << place;
        EXPECT_TRUE(drawn_within_its_box(*heads[place]->find("BitmapFontLabel_Gold"))) << place;
    }
    // The owner badge lies over the wind mark of place 0.
    EXPECT_TRUE(drawn_within_its_box(*heads[0]->find("ImageHeadBack")->children().back()));
    EXPECT_TRUE(drawn_within_its_box(*heads[2]->find("ImageDir")));
    EXPECT_TRUE(drawn_within_its_box(*heads[3]->find("ImageDir")));
    EXPECT_TRUE(drawn_within_its_box(*heads[2]->find("ImageBanker")));
    EXPECT_TRUE(drawn_within_its_box(*heads[1]->find("ImageSeat")));
    EXPECT_TRUE(drawn_within_its_box(*clock->find("ImageRight")));
    // Both boxes are in screen coordinates, like the frame drawn below, so they can be used to
    // pick pixels from it.
    const auto face = testing_support::screen_box(*clock->find("ImageClockBack"));
    const auto arrow = testing_support::screen_box(*clock->find("ImageRight"));
    const engine::Pixels frame = testing_support::draw_screen();
    // Samples the right eighth of the clock face, in the middle quarter of its height. For a face
    // of 160 x 160 at the origin that is x from 140 to 160 and y from 60 to 100.
    const auto right_rim =
        testing_support::mean_colour(frame, {face.x + face.w * 7 / 8, face.y + face.h * 3 / 8, face.w / 8, face.h / 4});
    // The mirror image of the right sample, at the same height and of the same size, so what
    // differs between the two means is what is drawn on one side only.
    const auto left_rim =
        testing_support::mean_colour(frame, {face.x, face.y + face.h * 3 / 8, face.w / 8, face.h / 4});
    // The margin of 40 keeps small differences in shading between the two rims from passing as the
    // arrow.
    EXPECT_GT(right_rim.r, left_rim.r + 40) << "the cinnabar arrow lies on the right rim";
    // The arrow's picture is as wide as the whole face, so its box cannot tell which side the
    // arrow is on. That is why the colours of the rims are compared.
    EXPECT_EQ(arrow.w, face.w);
    EXPECT_TRUE(drawn_within_its_box(*clock->find("BMFontClock")));
    EXPECT_TRUE(drawn_within_its_box(*info->find("TextLeft")));
    EXPECT_TRUE(drawn_within_its_box(*info->find("TextBase")));
    EXPECT_TRUE(drawn_within_its_box(*info->find("ImageDice1")));
    EXPECT_TRUE(drawn_within_its_box(*gift->find("BMFontGift")));
    EXPECT_TRUE(drawn_within_its_box(*mission->find("ImageMission0")));
    EXPECT_TRUE(drawn_within_its_box(*mission->find("TextGift2")));
}

} // namespace
