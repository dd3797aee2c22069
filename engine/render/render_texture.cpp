/*
 * Draws a node tree into an offscreen target and keeps a copy of its pixels, which the getter and
 * the file writers use, so render has to come first.
 */
#include "engine/render/render_texture.h"

#include <cmath>

#include "engine/scene/director.h"

namespace engine {

RenderTexture::RenderTexture(Size size, float scale) : size_(size), scale_(scale) {
    // Without a renderer the texture stays null and render returns false. Sides round to nearest:
    // 33 units at scale 1.5 give 50 pixels.
    if (Renderer* r = Director::instance().renderer())
        texture_ = r->make_target(static_cast<int>(std::lround(size.width * scale)),
                                  static_cast<int>(std::lround(size.height * scale)));
}

bool RenderTexture::render(Node* node) {
    Renderer* r = Director::instance().renderer();
    if (!r || !texture_ || !node) return false;
    if (!r->push_target(*texture_, scale_)) return false;
    // The ancestors' transforms apply, but not their opacity: the visit starts at 1.
    Affine parent = node->parent() ? node->parent()->node_to_world() : Affine{};
    node->visit(*r, parent, 1.0f);
    // Read before the pop, while the target is still current.
    pixels_ = r->read_frame();
    r->pop_target();
    // The picture may be on screen already: what it shows there is no longer what the last frame drew.
    Director::instance().invalidate_all();
    return pixels_.width > 0;
}

Pixels RenderTexture::pixels() const { return pixels_; }

bool RenderTexture::save_png(const std::string& path) const { return write_png(path, pixels_); }
bool RenderTexture::save_jpg(const std::string& path, int quality) const { return write_jpg(path, pixels_, quality); }

} // namespace engine
