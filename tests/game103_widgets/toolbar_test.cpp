// The bull table's tool panel: the slide down from the top edge and back, the leave request (also by the back key
// and during a slide), trustee requests, and the settings panel it owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Game103/notification_object.h"
#include "Game103/widgets/toolbar_layer.h"
#include "engine/ui/image_view.h"
#include "screen_regions.h"
#include "widgets_fixture.h"

namespace {

using namespace Game103;
using game103_widgets_test::Request;
using game103_widgets_test::WidgetsTest;

// Opens and closes the tool panel by its own buttons and checks where it stands once the slide has
// ended. The fixture notes the resting place right after the build, and the open place is worked
// out from it, so no test depends on fixed coordinates. Leaving is checked for order as well as
// result: an observer looks at the panel's back at the moment the request is posted. The last
// tests repeat the open and closed checks in other window shapes.
class ToolbarTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        engine::RefPtr<ToolbarLayer> built = ToolbarLayer::CreateToolbarLayer();
        ASSERT_TRUE(built);
        scene->add_child(built.get());
        toolbar = built.get();
        panel = toolbar->widget<engine::ImageView>("Image_1");
        back = toolbar->widget<engine::ImageView>("Image_back");
        // Has to be read before anything opens the panel, since both the closed and the open place
        // are measured from it.
        rest = panel->position();
        top = engine::Director::instance().visible_size().height;
    }
    // Buttons are looked up by the handler name they carry in the layout, so a renamed handler
    // shows up here as a missing button.
    engine::Node* button(const char* handler) const {
        return testing_support::PanelScene::by_handler(toolbar, handler);
    }
    bool at(float y) const { return std::fabs(panel->position().y - y) < 0.5f; }
    // y grows upwards, so opening lowers the panel by its own height: resting at 720 with a height
    // of 300, it would stand at 420.
    float open_y() const { return rest.y - panel->content_size().height; }
    void open() {
        tap(button("onClickBase"));
        // Longer than the slide, so callers find the panel at rest and its back already shown.
        run_for(0.6f);
    }

    ToolbarLayer* toolbar = nullptr;
    engine::ImageView* panel = nullptr;
    engine::ImageView* back = nullptr;
    engine::Vec2 rest;
    float top = 0;
};

TEST_F(ToolbarTest, RestsAboveTheTopEdgeWithItsSettingsPanelHidden) {
    EXPECT_TRUE(at(top)) << "the panel's foot lies on the top edge";
    EXPECT_FLOAT_EQ(toolbar->rest_position().y, rest.y);
    EXPECT_FALSE(back->visible());
    EXPECT_FLOAT_EQ(back->content_size().width, engine::Director::instance().visible_size().width);
    EXPECT_FLOAT_EQ(back->content_size().height, top);
    // Asserted because the lines after it go through the settings panel's node.
    ASSERT_TRUE(toolbar->settings());
    EXPECT_EQ(toolbar->settings().node()->parent(), toolbar);
    EXPECT_FALSE(toolbar->settings().node()->visible());
}

TEST_F(ToolbarTest, TheMenuButtonSlidesThePanelDownAndTheBackSlidesItUp) {
    tap(button("onClickBase"));
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/button.mp3"});
    // Partway through the slide. The back must not take taps yet, so it appears only when the
    // panel has arrived.
    run_for(0.3f);
    EXPECT_FALSE(back->visible()) << "the back shows once the panel is down";
    run_for(0.3f);
    EXPECT_TRUE(at(open_y()));
    EXPECT_TRUE(back->visible());
    EXPECT_TRUE(testing_support::screen_box(*panel).inside({0, 0, 1280, 720}));

    tap(back);
    // Hidden before the slide up begins, so a second tap on it cannot start another close.
    EXPECT_FALSE(back->visible()) << "hidden at once";
    EXPECT_TRUE(take_effects().empty()) << "closing has no sound";
    run_for(0.6f);
    EXPECT_TRUE(at(top));
    EXPECT_TRUE(take_requests().empty());
}

TEST_F(ToolbarTest, LeavingClosesThePanelFirstWhateverItsState) {
    struct exit_case {
        const char* how;
        // 0.2 stops in the middle of the slide, 0.6 lets it finish, and a negative value skips the
        // opening.
        float slid_in; // seconds of opening before the exit; negative: closed
        bool by_key;
    };
    // Each case ends with the panel at rest above the edge, so the next one starts closed.
    for (const exit_case c : {exit_case{"button, open", 0.6f, false},
                              exit_case{"button, sliding in", 0.2f, false},
                              exit_case{"back key, closed", -1, true},
                              exit_case{"back key, open", 0.6f, true}}) {
        SCOPED_TRACE(c.how);
        if (c.slid_in >= 0) {
            toolbar->OnShowToolsBg(true);
            run_for(c.slid_in);
        }
        // Drops what the opening left behind, so the sounds compared below belong to the exit
        // alone.
        take_effects();
        // Starts as true so that the check below also fails if the observer is never called.
        bool back_when_posted = true;
        engine::RefPtr<engine::Node> controller = engine::Node::create();
        engine::Director::instance().notifications().add_observer(
            controller.get(), GAME_VIEW_NOTIFICATION_NAME, [&](void*) { back_when_posted = back->visible(); });
        // The key path calls the handler without a sender, so the handler must not rely on having
        // a button.
        if (c.by_key)
            toolbar->OnBtnExitClick(nullptr);
        else
            tap(button("OnBtnExitClick"));
        // The callback holds references to this round's locals and must be gone before they are.
        engine::Director::instance().notifications().remove_observer(controller.get(), GAME_VIEW_NOTIFICATION_NAME);
        EXPECT_EQ(take_requests(), (std::vector<Request>{{kBusExit, 0}}));
        EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/button.mp3"});
        EXPECT_FALSE(back_when_posted) << "closed before the request";
        const float y = panel->position().y;
        run_for(0.1f);
        // Guards the exit during the slide in: a downward move still running would lower y before
        // the panel turned. Equality is allowed because a panel that was already closed does not
        // move.
        EXPECT_GE(panel->position().y, y) << "the slide goes up at once";
        run_for(0.5f);
        EXPECT_TRUE(at(top)) << "and ends above the top edge";
        EXPECT_FALSE(back->visible());
    }
}

TEST_F(ToolbarTest, EveryTrusteePressPostsOneRequestAndThePanelStaysOpen) {
    open();
    take_effects();
    // Pressed three times to show that the request does not alternate: each press posts the same
    // value, and the panel keeps no state of its own about it.
    for (int press = 1; press <= 3; ++press) {
        tap(button("OnBtnTrustClick"));
        EXPECT_EQ(take_requests(), (std::vector<Request>{{kBusTrust, 1}})) << press;
    }
    run_for(0.6f);
    EXPECT_TRUE(at(open_y()));
    EXPECT_TRUE(back->visible());
    EXPECT_TRUE(take_effects().empty()) << "the trustee button has no sound";
}

TEST_F(ToolbarTest, SettingsCloseThePanelAndOpenTheSharedSettingsPanel) {
    open();
    take_effects();
    tap(button("OnBtnSetClick"));
    EXPECT_EQ(settings_opened, std::vector<int>{ui::kPanelOpen});
    // A single press is expected to be heard twice, and the comparison is exact, so losing either
    // sound fails the test.
    EXPECT_EQ(take_effects(), (std::vector<std::string>{"sound/Effect/button.mp3", "sound/Effect/button.mp3"}));
    EXPECT_FALSE(back->visible());
    run_for(0.6f);
    EXPECT_TRUE(at(top)) << "the tool panel went up";
    EXPECT_TRUE(take_requests().empty());
    // The settings panel closes by its own means; nothing brings the tool panel back.
    toolbar->settings().node()->set_visible(false);
    // Time enough for a full slide, so a tool panel that reopened when the settings went away
    // would be caught.
    run_for(1.0f);
    EXPECT_TRUE(at(top));
}

TEST_F(ToolbarTest, ScreenshotOfTheOpenToolbar) {
    open();
    shot("toolbar_open");
    const testing_support::ScreenBox screen{0, 0, 1280, 720};
    EXPECT_TRUE(testing_support::screen_box(*panel).inside(screen));
    // Handlers on the panel and the menu button itself are checked alike: inside the window, and
    // drawn within their own boxes.
    for (const char* handler : {"OnBtnExitClick", "OnBtnTrustClick", "OnBtnSetClick", "onClickBase"}) {
        EXPECT_TRUE(testing_support::screen_box(*button(handler)).inside(screen)) << handler;
        EXPECT_TRUE(testing_support::drawn_within_its_box(*button(handler))) << handler;
    }
    // The panel hangs from the top edge, under the menu button's column.
    EXPECT_EQ(testing_support::screen_box(*panel).y, 0);
}

// The name becomes part of the generated test's name, where GoogleTest allows only letters, digits
// and underscores.
struct WindowShape {
    const char* name;
    int width;
    int height;
};

// Runs on the same set-up as ToolbarTest and changes only the window size, so the helpers work
// unchanged in each shape.
class ToolbarShapeTest : public ToolbarTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    // Reads the parameter, which GoogleTest provides before the fixture is constructed. The
    // designated initialisers must keep the order in which the options declare their members.
    testing_support::PanelSceneOptions scene_options() const override {
        return {.temp_prefix = "wlqp-game103-widgets-", .width = GetParam().width, .height = GetParam().height};
    }
};

TEST_P(ToolbarShapeTest, TheMenuButtonAndTheOpenPanelStayOnScreen) {
    const testing_support::ScreenBox screen{0, 0, GetParam().width, GetParam().height};
    EXPECT_TRUE(testing_support::screen_box(*button("onClickBase")).inside(screen));
    // Checked before opening, so the later check that the panel is inside cannot pass on a panel
    // that never moved.
    EXPECT_FALSE(testing_support::screen_box(*panel).inside(screen)) << "closed above the top edge";
    open();
    EXPECT_TRUE(testing_support::screen_box(*panel).inside(screen));
    EXPECT_TRUE(testing_support::drawn_within_its_box(*button("onClickBase"))) << "the panel leaves it uncovered";
    EXPECT_FLOAT_EQ(back->content_size().width, engine::Director::instance().visible_size().width);
}

// 960 by 720 is 4:3 and 1600 by 720 is 20:9, one narrower and one wider than the 1280 by 720 of
// the other tests. The lambda puts the shape's name in the test name, where an index would
// otherwise stand.
INSTANTIATE_TEST_SUITE_P(Shapes, ToolbarShapeTest,
                         ::testing::Values(WindowShape{"FourThree", 960, 720}, WindowShape{"TwentyNine", 1600, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
