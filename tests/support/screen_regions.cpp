/*
 * Measures where nodes land in the window and what is painted there, by reading back frames and
 * comparing them pixel by pixel. Node corners become window boxes, boxes select pixels of a frame,
 * and the comparisons count those that changed. The visibility check joins these: it draws the
 * same scene with and without a node and looks at where the two frames differ. Frames are four
 * bytes per pixel, row by row, and boxes may reach past the frame's edges.
 */
#include "screen_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/platform/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace testing_support {
namespace {

bool differs(const engine::Pixels& a, const engine::Pixels& b, size_t i, int tolerance) {
    // Only red, green and blue count, not alpha. The limit itself still passes: at tolerance 16,
    // 100 against 116 is equal and 100 against 117 differs.
    for (size_t c = 0; c < 3; ++c)
        if (std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > tolerance) return true;
    return false;
}

bool same_size(const engine::Pixels& a, const engine::Pixels& b) {
    // The byte count is checked as well, so that the pixel loops can index both frames without a
    // bounds check.
    return a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size() &&
           a.rgba.size() == static_cast<size_t>(a.width) * static_cast<size_t>(a.height) * 4;
}

} // namespace

ScreenBox screen_box(const engine::Node& node) {
    const engine::View& view = *engine::Director::instance().view();
    const engine::Size size = node.content_size();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // All four corners are needed, since a rotated or mirrored node can have its extremes at any
    // of them.
    for (engine::Vec2 corner : {engine::Vec2{0, 0},
                                engine::Vec2{size.width, 0},
                                engine::Vec2{0, size.height},
                                engine::Vec2{size.width, size.height}}) {
        const engine::Vec2 p = view.to_window(node.node_to_world_point(corner));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The width is taken from the rounded edges, so partly covered pixels count: a span from 10.2
    // to 20.5 gives x 10 and width 11.
    const int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

engine::Pixels draw_screen() {
    auto& d = engine::Director::instance();
    d.draw(true);
    return d.renderer()->read_frame();
}

engine::Color4B pixel_at(const engine::Pixels& frame, int x, int y) {
    // The point must lie within the frame, as nothing is checked here; mean_colour clips its box
    // first.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
}

engine::Color4B mean_colour(const engine::Pixels& frame, const ScreenBox& box) {
    long sum[3] = {0, 0, 0}, count = 0;
    // The box is clipped to the frame: x -5 with width 10 reads columns 0 to 4.
    for (int y = std::max(0, box.y); y < std::min(frame.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(frame.width, box.x + box.w); ++x) {
            const engine::Color4B p = pixel_at(frame, x, y);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, ++count;
        }
    // Nothing of the box lies in the frame. Alpha 0 tells this from a measured black, which has
    // alpha 255.
    if (count == 0) return {0, 0, 0, 0};
    return {static_cast<uint8_t>(sum[0] / count),
            static_cast<uint8_t>(sum[1] / count),
            static_cast<uint8_t>(sum[2] / count),
            255};
}

// The weights add up to 1000, so white stays 255; (200, 100, 50) gives 124200 / 1000 = 124.
int luma(engine::Color4B c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

long changed_within(const engine::Pixels& a, const engine::Pixels& b, const ScreenBox& box, int tolerance) {
    // Frames that cannot be compared give -1 rather than 0, so they do not pass for unchanged.
    if (!same_size(a, b)) return -1;
    long changed = 0;
    for (int y = std::max(0, box.y); y < std::min(a.height, box.y + box.h); ++y)
        for (int x = std::max(0, box.x); x < std::min(a.width, box.x + box.w); ++x)
            if (differs(a,
                        b,
                        (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4,
                        tolerance))
                ++changed;
    return changed;
}

long changed_outside(const engine::Pixels& a, const engine::Pixels& b, const std::vector<ScreenBox>& boxes,
                     int tolerance) {
    if (!same_size(a, b)) return -1;
    long changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            // A pixel inside several boxes is skipped just the same; with no boxes the whole frame
            // is compared.
            if (std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& box) { return box.contains(x, y); }))
                continue;
            if (differs(a,
                        b,
                        (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4,
                        tolerance))
                ++changed;
        }
    return changed;
}

::testing::AssertionResult drawn_within_its_box(engine::Node& node, double min_share, int margin) {
    const ScreenBox box = screen_box(node).grown(margin);
    const bool was_visible = node.visible();
    // A hidden node is shown for the first frame, and its earlier visibility is put back after the
    // second. No engine step is run here between the two draws.
    node.set_visible(true);
    const engine::Pixels shown = draw_screen();
    node.set_visible(false);
    const engine::Pixels hidden = draw_screen();
    node.set_visible(was_visible);
    const long outside = changed_outside(shown, hidden, {box});
    const long within = changed_within(shown, hidden, box);
    // The share is of the whole grown box, including any part beyond the window. A 100 x 50 node
    // with margin 2 has 104 x 54 = 5616 pixels, so a share of 0.02 needs 113 changed ones.
    const double share = box.w > 0 && box.h > 0 ? static_cast<double>(within) / (double(box.w) * box.h) : 0;
    if (outside == 0 && share >= min_share) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << node.name() << "\" at (" << box.x << ", " << box.y << ") " << box.w
                                         << "x" << box.h << ": " << within << " pixels changed within (" << share * 100
                                         << "%), " << outside << " outside";
}

} // namespace testing_support
