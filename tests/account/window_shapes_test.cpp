// The side panel and a dialog at the other window shapes the app meets: 4:3 (fixed width) and 20:9.
#include "account/setting_layer.h"
#include "account/switch_user_layer.h"
#include "account_fixture.h"
#include "core/data/global_data.h"

namespace account_test {
namespace {

// `name` becomes part of the test's name and of the screenshot files, so it keeps to letters and
// digits.
struct shape {
    const char* name;
    engine::Size window;
};

class WindowShape : public AccountPanelTest, public testing::WithParamInterface<shape> {
protected:
    // The two shapes lie on either side of 16:9: 1024 / 768 is about 1.33 and 1600 / 720 about
    // 2.22.
    engine::Size window() const override { return GetParam().window; }
};

TEST_P(WindowShape, TheSettingsSlideFlushToTheRightEdgeAndTheDialogStaysWhole) {
    log_on_as(kPlayer, kUserRightRegistered);
    auto* setting = add_panel(SettingLayer::CreateSelf(), false);
    ASSERT_NE(setting, nullptr);
    setting->ShowLayer(true);
    // The slide must be over before positions are compared, because the check below asks for exact
    // equality with the edge.
    run_for(0.3f);
    // The visible size depends on the window's shape, so the expected edges are taken from it and
    // not written as constants.
    const engine::Size visible = engine::Director::instance().visible_size();
    engine::Node* back = setting->find("ImageSettingBack");
    // A point at the node's own width is its right edge, here turned into world coordinates.
    EXPECT_EQ(back->node_to_world_point({back->content_size().width, 0}).x, visible.width);
    EXPECT_EQ(setting->find("ImageBack")->content_size().width, visible.width);
    shot(std::string("setting_") + GetParam().name);
    setting->ShowLayer(false);
    run_for(0.3f);
    EXPECT_GE(back->node_to_world_point({0, 0}).x, visible.width); // wholly off screen

    auto* switch_user = add_panel(SwitchUserLayer::CreateSelf());
    ASSERT_NE(switch_user, nullptr);
    engine::Node* dialog = switch_user->find("ImageSwitchBack");
    engine::Vec2 low = dialog->node_to_world_point({0, 0});
    engine::Vec2 high = dialog->node_to_world_point({dialog->content_size().width, dialog->content_size().height});
    EXPECT_GE(low.x, 0);
    EXPECT_GE(low.y, 0);
    EXPECT_LE(high.x, visible.width);
    EXPECT_LE(high.y, visible.height);
    // Lying inside the window would also hold for a dialog pushed to one side, so its centre must
    // be within one unit of the middle.
    EXPECT_NEAR((low.x + high.x) / 2, visible.width / 2, 1);
    shot(std::string("switch_user_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape, testing::Values(shape{"4x3", {1024, 768}}, shape{"20x9", {1600, 720}}),
                         [](const testing::TestParamInfo<shape>& info) { return std::string(info.param.name); });

} // namespace
} // namespace account_test
