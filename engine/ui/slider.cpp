/*
 * Keeps a percentage from 0 to 100 and draws it as a track, a fill and a knob. Touches go through
 * follow, which turns the finger's x into a percentage and fires the event, while set_percent
 * changes the value silently.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

RefPtr<Slider> Slider::create() { return RefPtr<Slider>::adopt(new Slider); }

Slider::Slider() {
    set_anchor({0.5f, 0.5f});
    set_touch_enabled(true);
}

void Slider::load_textures(const std::string& track, const std::string& fill, const std::string& knob) {
    track_path_ = track;
    track_ = load_picture(track);
    fill_ = load_picture(fill);
    knob_ = load_picture(knob);
    // Calls the Node version so that sized_ stays false and a later track can still set the size.
    // An explicit size wins from then on.
    if (!sized_ && track_) Node::set_content_size(track_.rect.size);
    mark_dirty();
}

void Slider::set_content_size(Size s) {
    sized_ = true;
    Node::set_content_size(s);
}

void Slider::set_percent(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent == percent_) return;
    percent_ = percent;
    mark_dirty();
}

std::string Slider::display_text() const { return std::to_string(static_cast<int>(std::lround(percent_))) + "%"; }

void Slider::follow(Vec2 world) {
    float w = content_size().width;
    if (w <= 0) return;
    // At width 200, x = 50 gives 25. Dragging on past an end stays clamped, so no further events
    // fire.
    float p = std::clamp(world_to_node(world).x / w * 100.0f, 0.0f, 100.0f);
    if (p == percent_) return;
    set_percent(p);
    fire_event(PercentChanged);
}

void Slider::touch_began(Vec2 world) {
    Widget::touch_began(world);
    follow(world);
}

void Slider::touch_moved(Vec2 world) {
    Widget::touch_moved(world);
    follow(world);
}

void Slider::draw(Renderer& r, const Affine& t, float opacity) {
    Size s = content_size();
    Color4B tint = tint_of(color(), opacity);
    float h = s.height;
    NineSlice round{h / 2, 0, h / 2, 0};
    if (track_)
        round = {std::min(track_.rect.size.width / 2, track_.rect.size.height / 2),
                 0,
                 std::min(track_.rect.size.width / 2, track_.rect.size.height / 2),
                 0};
    draw_picture(r, t, track_, round, {{0, 0}, s}, tint);
    float w = s.width * percent_ / 100.0f;
    // The fill is at least as wide as it is high, so its rounded ends fit: on a 200 by 20 slider,
    // 1 percent is drawn 20 wide, not 2.
    if (fill_ && w > 0) draw_picture(r, t, fill_, round, {{0, 0}, {std::max(w, std::min(s.width, h)), h}}, tint);
    if (knob_) {
        Size k = knob_.rect.size;
        // The knob centres on the true value, not the widened fill, and overhangs the track by
        // half its width at 0 and 100.
        draw_picture(r, t, knob_, {}, {{w - k.width / 2, (h - k.height) / 2}, k}, tint);
    }
}

} // namespace engine
