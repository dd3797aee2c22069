#pragma once
// Shapes drawn in code: rectangles, polygons, dots and segments, in local units.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create() { return RefPtr<DrawNode>::adopt(new DrawNode); }
    void draw_solid_rect(Vec2 from, Vec2 to, Color4B colour);
    void draw_polygon(std::vector<Vec2> points, Color4B fill);
    void draw_dot(Vec2 centre, float radius, Color4B colour);
    void draw_segment(Vec2 from, Vec2 to, float radius, Color4B colour);
    void clear();
    size_t shape_count() const { return shapes_.size(); }
    void draw(Renderer& r, const Affine& t, float opacity) override;

private:
    DrawNode() = default;
    struct Shape {
        std::vector<Vec2> points;
        Color4B colour;
    };
    std::vector<Shape> shapes_;
};

/// Clips its children to the box of its stencil node (a rectangle clip).
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create(RefPtr<Node> stencil = nullptr);
    void set_stencil(RefPtr<Node> stencil);
    Node* stencil() const { return stencil_.get(); }

private:
    ClippingNode() = default;
    RefPtr<Node> stencil_;
};

} // namespace engine
