/*
 * Checks how a view fits the design area to its window under each policy, and that points convert
 * between the two and back.
 */
#include <gtest/gtest.h>

#include "engine/platform/view.h"

using engine::ResolutionPolicy;
using engine::Size;
using engine::View;

TEST(View, VisibleAreaFollowsThePolicyAndAResizeLetterboxesIt) {
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
    };
    // By height, 720 / 1080 gives a scale of 2/3, and 1280 pixels show 1920 units; by width, 1024
    // / 1920 makes 768 pixels show 1440.
    for (auto c : {Case{{1280, 720}, ResolutionPolicy::FixedHeight, {1920, 1080}},
                   Case{{2400, 1080}, ResolutionPolicy::FixedHeight, {2400, 1080}},
                   Case{{1024, 768}, ResolutionPolicy::FixedWidth, {1920, 1440}}}) {
        View v("t", c.frame);
        v.set_design_resolution({1920, 1080}, c.policy);
        EXPECT_FLOAT_EQ(v.visible_size().width, c.visible.width);
        EXPECT_FLOAT_EQ(v.visible_size().height, c.visible.height);
        // Design y runs upwards and window y downwards, so the visible top lands on 0.
        auto top_left = v.to_window({0, c.visible.height});
        EXPECT_NEAR(top_left.x, 0, 1e-3);
        EXPECT_NEAR(top_left.y, 0, 1e-3);
    }
    View v("t", {1280, 720});
    v.set_design_resolution({1920, 1080}, ResolutionPolicy::FixedHeight);
    v.set_frame_size({1280, 1000}); // taller window: bars above and below
    EXPECT_FLOAT_EQ(v.visible_size().height, 1080);
    EXPECT_NEAR(v.offset().y, (1000 - 720) / 2.0, 1e-3);
    auto back = v.to_design(v.to_window({100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
}
