/*
 * Maps between design units and window pixels: the visible area is set from the frame's ratio, and
 * one scale and a centring offset are derived from it on each call.
 */
#include "engine/platform/view.h"

#include <algorithm>

namespace engine {

void View::set_design_resolution(Size design, ResolutionPolicy policy) {
    design_ = design;
    policy_ = policy;
    // Without a frame size there is no ratio, and the division below could be by zero.
    if (frame_.width <= 0 || frame_.height <= 0) {
        visible_ = design;
        return;
    }
    // A 1920×1080 design in a 2400×1080 frame shows 2400×1080 units.
    if (policy == ResolutionPolicy::FixedHeight) {
        visible_ = {design.height * frame_.width / frame_.height, design.height};
    } else {
        visible_ = {design.width, design.width * frame_.height / frame_.width};
    }
}

float View::scale() const {
    if (visible_.width <= 0 || visible_.height <= 0) return 1;
    // The smaller ratio keeps the whole visible area inside the frame.
    return std::min(frame_.width / visible_.width, frame_.height / visible_.height);
}

Vec2 View::offset() const {
    float s = scale();
    return {(frame_.width - visible_.width * s) / 2, (frame_.height - visible_.height * s) / 2};
}

Vec2 View::to_design(Vec2 p) const {
    float s = scale();
    Vec2 o = offset();
    return {(p.x - o.x) / s, visible_.height - (p.y - o.y) / s};
}

Vec2 View::to_window(Vec2 d) const {
    float s = scale();
    Vec2 o = offset();
    return {o.x + d.x * s, o.y + (visible_.height - d.y) * s};
}

} // namespace engine
