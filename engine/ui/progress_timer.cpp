/*
 * Draws part of a picture in proportion to a percentage, either as a bar growing from the left or
 * as a fan swept around the centre. The percentage is the shared state: the action's `update`
 * changes it through `set_percentage`, and `draw` reads it to build the geometry.
 */
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"

namespace engine {

RefPtr<ProgressTimer> ProgressTimer::create(const std::string& picture) {
    auto p = RefPtr<ProgressTimer>::adopt(new ProgressTimer);
    p->picture_ = picture;
    p->frame_ = load_picture(picture);
    if (p->frame_) p->set_content_size(p->frame_.rect.size);
    return p;
}

void ProgressTimer::set_percentage(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    // An unchanged value returns early, so repeated calls don't mark the node dirty.
    if (percent == percent_) return;
    percent_ = percent;
    mark_dirty();
}

RefPtr<ProgressFromTo> ProgressFromTo::create(float duration, float from, float to) {
    return RefPtr<ProgressFromTo>::adopt(new ProgressFromTo(duration, from, to));
}

void ProgressFromTo::update(float t) {
    // The last step sets `to_` itself, so rounding in the interpolation can't leave the end value
    // slightly off. A target of another type is ignored.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->set_percentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

void ProgressTimer::draw(Renderer& r, const Affine& t, float opacity) {
    if (!frame_ || percent_ <= 0) return;
    Size s = content_size();
    Color4B tint = tint_of(color(), opacity);
    const Texture& tex = *frame_.texture;
    float u0 = frame_.rect.origin.x / tex.width(), v0 = frame_.rect.origin.y / tex.height();
    float du = frame_.rect.size.width / tex.width(), dv = frame_.rect.size.height / tex.height();
    // Maps a local point to texture coordinates; v is flipped because local y runs upwards.
    auto uv = [&](Vec2 p) { return Vec2{u0 + du * p.x / s.width, v0 + dv * (1 - p.y / s.height)}; };
    if (kind_ == Kind::Bar) {
        SpriteFrame part = frame_;
        // Source and box shrink by the same share, so the picture is cropped, not squeezed: at 25
        // percent a 200 wide picture shows its left 50.
        part.rect.size.width *= percent_ / 100.0f;
        draw_picture(r, t, part, {}, {{0, 0}, {s.width * percent_ / 100.0f, s.height}}, tint);
        return;
    }
    // A fan around the centre; the sweep's edge is clipped to the picture's box. The clipped points are clamped
    // into the box: rounding puts some a hair outside it, and the software renderer refuses a whole batch of
    // triangles when one texture coordinate leaves 0..1 (the ring then vanishes).
    Vec2 c{s.width / 2, s.height / 2};
    float sweep = 2 * std::numbers::pi_v<float> * percent_ / 100.0f;
    // A full circle takes 48 segments, a quarter 12.
    int segments = std::max(2, static_cast<int>(std::ceil(percent_ / 100.0f * 48)));
    // Angle 0 points up and grows clockwise, or anticlockwise when `reverse_` is set. The ray is
    // stretched to the nearest side: in a 100 by 100 box at 45 degrees, `k` is about 70.7 and the
    // point is the corner (100, 100). A component near zero gets a huge factor, so the other side
    // decides.
    auto edge = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        if (reverse_) dx = -dx;
        float k = std::min(std::fabs(dx) > 1e-6f ? c.x / std::fabs(dx) : 1e9f,
                           std::fabs(dy) > 1e-6f ? c.y / std::fabs(dy) : 1e9f);
        return Vec2{std::clamp(c.x + dx * k, 0.0f, s.width), std::clamp(c.y + dy * k, 0.0f, s.height)};
    };
    std::vector<Vec2> pos, uvs;
    for (int i = 0; i < segments; ++i) {
        Vec2 a = edge(sweep * static_cast<float>(i) / segments), b = edge(sweep * static_cast<float>(i + 1) / segments);
        for (Vec2 p : {c, a, b}) {
            pos.push_back(p);
            uvs.push_back(uv(p));
        }
    }
    r.draw_triangles(tex, pos, uvs, t, tint);
}

} // namespace engine
