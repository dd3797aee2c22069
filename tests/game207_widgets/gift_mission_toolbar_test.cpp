// The gift pop-up, the mission panel (rows from the mission record, opening from and shrinking into the
// table's mission button, closing by itself) and the slide-down toolbar with its three actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Game207/widgets/game_set_layer.h"
#include "Game207/widgets/get_gift_node.h"
#include "Game207/widgets/mission_node.h"
#include "Game207/widgets/toolbar_layer.h"
#include "core/data/global_data.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "screen_regions.h"
#include "widgets_fixture.h"

namespace {

using game207_widgets_test::WidgetsTest;

// True when both coordinates differ by less than half a unit, so the end of a slide needs no exact
// float match: {660.4, 300} matches {660, 300}, {660.5, 300} does not.
bool near(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

TEST_F(WidgetsTest, TheGiftPopUpShowsTheCountAndIsGoneAfterFourSeconds) {
    engine::RefPtr<Game207::GetGiftNode> gift = Game207::GetGiftNode::CreateSelf();
    ASSERT_TRUE(gift);
    // Hidden by hand first, so the checks below can tell a rejected count, which leaves the pop-up
    // hidden, from an accepted one, which shows it.
    gift->set_visible(false);
    scene->add_child(gift.get());

    gift->ShowGetGift(0);
    EXPECT_FALSE(gift->visible()) << "a count below 1 does nothing";
    gift->ShowGetGift(-3);
    EXPECT_FALSE(gift->visible());

    gift->ShowGetGift(3);
    EXPECT_TRUE(gift->visible());
    auto* count = gift->widget<engine::BitmapText>("BMFontGift");
    EXPECT_EQ(count->text(), "+3");
    EXPECT_EQ(count->opacity(), 0) << "the count fades in";
    EXPECT_FLOAT_EQ(gift->widget<engine::ImageView>("ImageGift")->scale_x(), 0.0f);
    // The fade and the growth must be finished by 2.1 s. The wait below adds at most 2 s, so the
    // pop-up has to be gone by about 4.1 s after ShowGetGift(3).
    run_for(2.1f);
    EXPECT_EQ(count->opacity(), 255);
    EXPECT_FLOAT_EQ(gift->widget<engine::ImageView>("ImageGift")->scale_x(), 1.0f);
    EXPECT_TRUE(gift->visible());
    EXPECT_TRUE(run_until([&] { return !gift->visible(); }, 2.0f)) << "gone 4 s after it started";
}

class MissionNodeTest : public WidgetsTest {
protected:
    // The button, the host and the panel's place are all set before add_child. Right after
    // entering, the tests expect the panel to stand at the button's position while still
    // remembering 660, 300 as the place where it opens.
    void SetUp() override {
        WidgetsTest::SetUp();
        button = engine::ImageView::create("res/rvmj/room/gift_box.png");
        button->set_position(1700, 200);
        scene->add_child(button.get());
        host.mission_button = button.get();
        engine::RefPtr<Game207::MissionNode> built = Game207::MissionNode::CreateMissionNode();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null mission pointer.
        ASSERT_TRUE(built);
        built->set_host(&host);
        built->set_position(660, 300);
        built->set_visible(false);
        scene->add_child(built.get());
        // A borrowed pointer: the local reference ends with SetUp, and from then on the scene's
        // reference keeps the panel alive.
        mission = built.get();
    }

    engine::RefPtr<engine::ImageView> button;
    Game207::MissionNode* mission = nullptr;
};

TEST_F(MissionNodeTest, EntersShrunkIntoTheMissionButton) {
    EXPECT_TRUE(near(mission->open_position(), {660, 300}));
    EXPECT_TRUE(near(mission->closed_position(), {1700, 200}));
    EXPECT_TRUE(near(mission->position(), {1700, 200}));
    EXPECT_FLOAT_EQ(mission->scale_x(), 0.0f);
}

TEST_F(MissionNodeTest, EnteringAgainKeepsWhereItOpens) {
    // Leaving the scene gives up the scene's reference, so this one keeps the panel alive until it
    // is added again.
    engine::RefPtr<Game207::MissionNode> keep(mission);
    mission->remove_from_parent();
    // The panel now stands at the button, 1700, 200. If entering again took the current position
    // as the open one, the panel would open on top of the button instead of at 660, 300.
    scene->add_child(mission);
    EXPECT_TRUE(near(mission->open_position(), {660, 300}));
    mission->ShowLayer(true);
    run_for(0.3f);
    EXPECT_TRUE(near(mission->position(), {660, 300}));
}

TEST_F(MissionNodeTest, ARecordShowsOnlyItsNonZeroRows) {
    // Entry i of the record feeds row i. With {0, 2, 0} only row 1 shows, and its reward text is
    // the number itself, "2".
    const Game207::tagMissionInfo2 record{{0, 2, 0}};
    mission->SetMissionInfo2(&record);
    EXPECT_FALSE(mission->widget<engine::ImageView>("ImageMBack%d", 0)->visible());
    EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMBack%d", 1)->visible());
    EXPECT_FALSE(mission->widget<engine::ImageView>("ImageMBack%d", 2)->visible());
    EXPECT_EQ(mission->widget<engine::Text>("TextGift%d", 1)->text(), "2");
    EXPECT_EQ(mission->widget<engine::ImageView>("ImageMission%d", 1)->picture(),
              "res/rvmj/MahjongDaFanXin/ziangang.png");

    const Game207::tagMissionInfo2 all{{1, 3, 9}};
    // The second record goes to the same panel, so rows 0 and 2 must come back after being hidden
    // and row 1 must change from "2" to "3".
    mission->SetMissionInfo2(&all);
    const char* pictures[] = {"res/rvmj/MahjongDaFanXin/shuangji.png",
                              "res/rvmj/MahjongDaFanXin/ziangang.png",
                              "res/rvmj/MahjongDaFanXin/qixing.png"};
    const char* rewards[] = {"1", "3", "9"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMBack%d", i)->visible()) << i;
        EXPECT_EQ(mission->widget<engine::ImageView>("ImageMission%d", i)->picture(), pictures[i]);
        // Checked apart from the name, so a correct path alone does not pass.
        EXPECT_TRUE(mission->widget<engine::ImageView>("ImageMission%d", i)->has_picture());
        EXPECT_EQ(mission->widget<engine::Text>("TextGift%d", i)->text(), rewards[i]);
    }
}

TEST_F(MissionNodeTest, OpensFromTheButtonAndClosesByItselfAfterFiveSeconds) {
    mission->ShowLayer(true);
    EXPECT_TRUE(mission->visible());
    // Reading the sounds also has to empty the list, since the last check of this test expects
    // nothing left from the opening.
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/slide_open.mp3"});
    run_for(0.3f);
    EXPECT_TRUE(near(mission->position(), {660, 300}));
    EXPECT_FLOAT_EQ(mission->scale_x(), 1.0f);
    // 0.3 s and 4.6 s make 4.9 s since the opening, just short of the automatic close. The next
    // wait allows up to 5.4 s, which leaves room for the shrinking.
    run_for(4.6f);
    EXPECT_FLOAT_EQ(mission->scale_x(), 1.0f) << "still open before 5 s";
    EXPECT_TRUE(run_until([&] { return mission->scale_x() == 0.0f; }, 0.5f));
    EXPECT_TRUE(near(mission->position(), {1700, 200}));
    EXPECT_TRUE(mission->visible()) << "closed, it stays visible at scale 0";
    EXPECT_TRUE(take_effects().empty()) << "closing has no sound";
}

TEST_F(MissionNodeTest, TheCloseButtonClosesAndCancelsTheAutomaticClose) {
    mission->ShowLayer(true);
    run_for(0.3f);
    tap(testing_support::PanelScene::by_handler(mission, "OnClickClose"));
    // Lets the shrinking end, so the second opening starts from scale 0.
    run_for(0.3f);
    EXPECT_FLOAT_EQ(mission->scale_x(), 0.0f);
    mission->ShowLayer(true);
    run_for(3.0f); // the first opening's close would have come now
    EXPECT_FLOAT_EQ(mission->scale_x(), 1.0f);
}

class ToolbarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<Game207::ToolbarLayer> built = Game207::ToolbarLayer::CreateSelf();
        ASSERT_TRUE(built);
        built->set_host(&host);
        scene->add_child(built.get());
        toolbar = built.get();
        bar = toolbar->widget<engine::ImageView>("ImageToolbar");
        handle = toolbar->widget<engine::Button>("ButtonToolbar");
        back = toolbar->widget<engine::ImageView>("ImageBack");
        // Taken before anything slides. The expected places below are offsets from these two, so
        // the tests do not depend on the layout's absolute coordinates.
        bar_rest = bar->position();
        handle_rest = handle->position();
    }

    Game207::ToolbarLayer* toolbar = nullptr;
    engine::ImageView* bar = nullptr;
    engine::Button* handle = nullptr;
    engine::ImageView* back = nullptr;
    engine::Vec2 bar_rest, handle_rest;
};

TEST_F(ToolbarTest, TheHandleSlidesThePanelDownAndTheBackdropClosesIt) {
    EXPECT_FALSE(back->visible());
    EXPECT_FLOAT_EQ(back->content_size().width, engine::Director::instance().visible_size().width);
    const float h = bar->content_size().height;
    tap(handle);
    run_for(0.3f);
    EXPECT_FALSE(back->visible()) << "the backdrop shows when the panel is down";
    run_for(0.3f);
    // The panel moves down by its own height while the handle moves up by its own. A panel 200
    // high resting at y 800 would end at y 600.
    EXPECT_TRUE(near(bar->position(), {bar_rest.x, bar_rest.y - h}));
    EXPECT_TRUE(near(handle->position(), {handle_rest.x, handle_rest.y + handle->content_size().height}));
    EXPECT_TRUE(back->visible());

    tap(back);
    // Closing hides the backdrop at once, before the slide back has run; opening shows it only at
    // the end of the slide.
    EXPECT_FALSE(back->visible());
    run_for(0.6f);
    EXPECT_TRUE(near(bar->position(), bar_rest));
    EXPECT_TRUE(near(handle->position(), handle_rest));
}

TEST_F(ToolbarTest, ASecondOpeningDuringTheSlideEndsAtTheSamePlace) {
    toolbar->ShowToolbar(true);
    run_for(0.25f);
    // At 0.25 s the panel is still on its way. A target reckoned from the current position would
    // overshoot: from half way down it would end one and a half heights below rest instead of one.
    toolbar->ShowToolbar(true);
    run_for(0.6f);
    EXPECT_TRUE(near(bar->position(), {bar_rest.x, bar_rest.y - bar->content_size().height}));
    toolbar->ShowToolbar(false);
    run_for(0.6f);
    EXPECT_TRUE(near(bar->position(), bar_rest));
}

TEST_F(ToolbarTest, ScreenshotOfTheOpenToolbar) {
    const testing_support::ScreenBox screen{0, 0, 1280, 720};
    EXPECT_TRUE(testing_support::screen_box(*handle).inside(screen));
    EXPECT_FALSE(testing_support::screen_box(*bar).inside(screen)) << "closed, the panel waits above the top edge";
    toolbar->ShowToolbar(true);
    run_for(0.6f);
    shot("toolbar_open");
    EXPECT_TRUE(testing_support::screen_box(*bar).inside(screen));
    // Each button is found by the name of its click handler, and its picture must stay within its
    // own box; the handler name in the message tells which one failed.
    for (const char* handler : {"OnClickLeft", "OnClickTuoGuan", "OnClickSet"})
        EXPECT_TRUE(testing_support::drawn_within_its_box(*testing_support::PanelScene::by_handler(toolbar, handler)))
            << handler;
    EXPECT_GE(testing_support::screen_box(*handle).y + testing_support::screen_box(*handle).h, 0);
}

TEST_F(ToolbarTest, LeaveAutoPlayAndSettingsReachTheTable) {
    toolbar->ShowToolbar(true);
    // Waits out the slide, so the buttons are in their open places when tapped.
    run_for(0.6f);
    tap(testing_support::PanelScene::by_handler(toolbar, "OnClickLeft"));
    tap(testing_support::PanelScene::by_handler(toolbar, "OnClickTuoGuan"));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"leave", "tuoguan"}));
    tap(testing_support::PanelScene::by_handler(toolbar,
                                                "OnClickSet")); // no settings panel is registered here: nothing opens
    const auto played = take_effects();
    // The settings tap also has to click although it opens nothing, hence three. Counting this one
    // sound keeps any other recorded effect from mattering.
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("sound/Effect/button.mp3")), 3);
}

} // namespace

namespace {

TEST_F(WidgetsTest, TheSoundPanelTicksTheStoredVolumesAndSetsWhatIsTicked) {
    // Set before the panel is created, because the boxes must show the stored values: 0 gives an
    // unticked box, 1 a ticked one.
    g_the_global_data.set_music_volume(0.0f);
    g_the_global_data.set_effects_volume(1.0f);
    engine::RefPtr<Game207::GameSetLayer> panel = Game207::GameSetLayer::CreateSelf();
    ASSERT_TRUE(panel);
    scene->add_child(panel.get(), 3);
    auto* music = panel->widget<engine::CheckBox>("CheckBoxMusic");
    auto* effect = panel->widget<engine::CheckBox>("CheckBoxEffect");
    EXPECT_FALSE(music->selected());
    EXPECT_TRUE(effect->selected());
    EXPECT_FLOAT_EQ(engine::Director::instance().audio().music_volume(), 0.0f);

    // A tap must change the box, the stored volume and the playing volume together. Ticking music
    // takes both volumes from 0 to 1, and unticking effects below takes both from 1 to 0.
    tap(music);
    EXPECT_TRUE(music->selected());
    EXPECT_FLOAT_EQ(g_the_global_data.get_music_volume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Director::instance().audio().music_volume(), 1.0f);
    tap(effect);
    EXPECT_FLOAT_EQ(g_the_global_data.get_effects_volume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Director::instance().audio().effects_volume(), 0.0f);

    // Looks the handler up by name and calls it directly with a null sender, so this handler has
    // to work without one.
    panel->on_locate_click_callback("OnClickSpace")(nullptr);
    EXPECT_FALSE(panel->visible());
    // The stored volumes are global and outlive the test. Music is already back at 1 from its tap,
    // so only the effects volume, left at 0, is put back.
    g_the_global_data.set_effects_volume(1.0f);
}

} // namespace
