/*
 * Shows one picture inside the node's box. The picture comes from a path or a ready texture; both
 * ways end in frame_, which draw() stretches, slices or crops into the box. Until a size is set
 * from outside, a new picture also sets the size.
 */
#include "engine/ui/image_view.h"

#include <algorithm>

namespace engine {

RefPtr<ImageView> ImageView::create(const std::string& picture) {
    auto v = RefPtr<ImageView>::adopt(new ImageView);
    v->set_anchor({0.5f, 0.5f});
    if (!picture.empty()) v->load_texture(picture);
    return v;
}

void ImageView::load_texture(const std::string& picture) {
    picture_ = picture;
    frame_ = load_picture(picture);
    // Node's version is called directly because the override would set sized_ and stop later
    // pictures from resizing the view.
    if (!sized_ && frame_) Node::set_content_size(frame_.rect.size);
    mark_dirty();
}

void ImageView::set_texture(RefPtr<Texture> texture) {
    picture_ = texture ? texture->path() : std::string{};
    frame_ = texture ? SpriteFrame{texture, {{0, 0}, texture->size()}} : SpriteFrame{};
    if (!sized_ && frame_) Node::set_content_size(frame_.rect.size);
    mark_dirty();
}

void ImageView::set_content_size(Size s) {
    sized_ = true;
    Node::set_content_size(s);
}

void ImageView::draw(Renderer& r, const Affine& t, float opacity) {
    Size box = content_size();
    if (cover_ && frame_ && box.width > 0 && box.height > 0) {
        SpriteFrame part = frame_;
        Size src = frame_.rect.size;
        // A 100x100 picture in a 200x100 box gives k = 2, so the 100x50 middle part is drawn,
        // starting 25 further down.
        float k = std::max(box.width / src.width, box.height / src.height);
        Size used{box.width / k, box.height / k};
        part.rect.origin.x += (src.width - used.width) / 2;
        part.rect.origin.y += (src.height - used.height) / 2;
        part.rect.size = used;
        return draw_picture(r, t, part, {}, {{0, 0}, box}, tint_of(color(), opacity));
    }
    draw_picture(r, t, frame_, slice_, {{0, 0}, box}, tint_of(color(), opacity));
}

} // namespace engine
