/*
 * Keeps a list of filled polygons and draws them in the order they were added, until clear()
 * empties it. Rectangles, dots and segments are turned into polygons when added, so draw() knows
 * one kind of shape. The clipping node below takes its box from a stencil.
 */
#include "engine/ui/draw_node.h"

#include <cmath>
#include <numbers>

namespace engine {

void DrawNode::draw_solid_rect(Vec2 from, Vec2 to, Color4B colour) {
    shapes_.push_back({{from, {to.x, from.y}, to, {from.x, to.y}}, colour});
    mark_dirty();
}

void DrawNode::draw_polygon(std::vector<Vec2> points, Color4B fill) {
    if (points.size() < 3) return;
    shapes_.push_back({std::move(points), fill});
    mark_dirty();
}

void DrawNode::draw_dot(Vec2 c, float radius, Color4B colour) {
    std::vector<Vec2> pts;
    constexpr int kSegments = 32;
    // The circle is a polygon of 32 corners, 11.25 degrees apart.
    for (int i = 0; i < kSegments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    draw_polygon(std::move(pts), colour);
}

void DrawNode::draw_segment(Vec2 a, Vec2 b, float radius, Color4B colour) {
    Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A segment without length has no direction, and dividing by len would fail.
    if (len <= 0) return draw_dot(a, radius, colour);
    // n is at right angles to the segment and radius long. From (0,0) to (10,0) with radius 2 it
    // is (0,2), giving a flat-ended bar from y = -2 to 2.
    Vec2 n{-d.y / len * radius, d.x / len * radius};
    draw_polygon({a + n, b + n, b - n, a - n}, colour);
}

void DrawNode::clear() {
    shapes_.clear();
    mark_dirty();
}

void DrawNode::draw(Renderer& r, const Affine& t, float opacity) {
    for (auto& s : shapes_) {
        Color4B c = s.colour;
        c.a = static_cast<uint8_t>(c.a * opacity);
        if (c.a) r.fill_polygon(t, s.points, c);
    }
}

RefPtr<ClippingNode> ClippingNode::create(RefPtr<Node> stencil) {
    auto c = RefPtr<ClippingNode>::adopt(new ClippingNode);
    c->set_stencil(std::move(stencil));
    return c;
}

void ClippingNode::set_stencil(RefPtr<Node> stencil) {
    stencil_ = std::move(stencil);
    if (stencil_) {
        // The box is read once, here; call again after the stencil moves. A null stencil turns
        // clipping off and leaves position and size alone.
        Rect box = stencil_->bounding_box();
        set_position(box.origin);
        set_anchor({0, 0});
        set_content_size(box.size);
    }
    set_clips_children(static_cast<bool>(stencil_));
}

} // namespace engine
