#pragma once
// What the offscreen screen shows where: node boxes in window pixels and comparisons of frames and regions, so that
// a screenshot test asserts what it shows. Needs `engine` (and gtest for its results).
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {
class Node;
} // namespace engine

namespace testing_support {

/// A box of the window in pixels from its top-left corner: columns x..x+w-1, rows y..y+h-1.
struct ScreenBox {
    int x = 0, y = 0, w = 0, h = 0;
    ScreenBox grown(int by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool inside(const ScreenBox& outer) const {
        return x >= outer.x && y >= outer.y && x + w <= outer.x + outer.w && y + h <= outer.y + outer.h;
    }
};

/// Where the node's content box lands in the window, through its transforms and the view, rounded outwards.
ScreenBox screen_box(const engine::Node& node);
/// The whole screen, drawn now.
engine::Pixels draw_screen();

engine::Color4B pixel_at(const engine::Pixels& frame, int x, int y);
/// The mean colour of the part of `box` that lies in the frame.
engine::Color4B mean_colour(const engine::Pixels& frame, const ScreenBox& box);
/// Brightness 0..255 (Rec. 601 weights).
int luma(engine::Color4B colour);

/// Pixels that differ between two frames by more than `tolerance` in a channel: those within `box`, and those
/// outside every box of `boxes`.
long changed_within(const engine::Pixels& a, const engine::Pixels& b, const ScreenBox& box, int tolerance = 16);
long changed_outside(const engine::Pixels& a, const engine::Pixels& b, const std::vector<ScreenBox>& boxes,
                     int tolerance = 16);

/// Holds when hiding `node` changes the screen only within its box (grown by `margin` pixels) and changes at least
/// `min_share` of that box: the node is drawn, uncovered, where the node tree says it is. The node is shown again.
::testing::AssertionResult drawn_within_its_box(engine::Node& node, double min_share = 0.02, int margin = 2);

} // namespace testing_support
