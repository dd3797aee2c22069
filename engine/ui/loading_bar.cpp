/*
 * Draws the share of a picture that matches a percentage, starting from the left or right edge. A
 * plain picture is cropped in step with the bar, while a sliced one is drawn whole into a narrower
 * box. A loaded picture sets the size until set_content_size() has been called.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

RefPtr<LoadingBar> LoadingBar::create(const std::string& picture) {
    auto b = RefPtr<LoadingBar>::adopt(new LoadingBar);
    b->load_texture(picture);
    return b;
}

void LoadingBar::load_texture(const std::string& picture) {
    picture_ = picture;
    frame_ = load_picture(picture);
    if (!sized_ && frame_) Node::set_content_size(frame_.rect.size);
    mark_dirty();
}

void LoadingBar::set_content_size(Size s) {
    sized_ = true;
    Node::set_content_size(s);
}

void LoadingBar::set_percent(float percent) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent == percent_) return;
    percent_ = percent;
    mark_dirty();
}

void LoadingBar::draw(Renderer& r, const Affine& t, float opacity) {
    if (!frame_ || percent_ <= 0) return;
    Size s = content_size();
    float w = s.width * percent_ / 100.0f;
    if (!slice_.empty()) {
        // A sliced bar grows as a whole pill from its start edge; it never gets narrower than its round ends.
        w = std::max(w, std::min(s.width, slice_.left + slice_.right));
        // The far edge stays fixed for Right: the box ends at s.width whatever w is.
        float x = direction_ == Direction::Left ? 0 : s.width - w;
        draw_picture(r, t, frame_, slice_, {{x, 0}, {w, s.height}}, tint_of(color(), opacity));
        return;
    }
    SpriteFrame part = frame_;
    float k = percent_ / 100.0f;
    part.rect.size.width = frame_.rect.size.width * k;
    // At 25 percent a 200 wide frame shows 50 units; for Right the crop starts 150 further in, so
    // the picture's own right end is shown.
    if (direction_ == Direction::Right) part.rect.origin.x += frame_.rect.size.width - part.rect.size.width;
    float x = direction_ == Direction::Left ? 0 : s.width - w;
    draw_picture(r, t, part, {}, {{x, 0}, {w, s.height}}, tint_of(color(), opacity));
}

} // namespace engine
