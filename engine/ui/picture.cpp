/*
 * Finds pictures by path and draws them into boxes. A path is tried first as a sprite frame name
 * in the director's texture cache, then as an image of its own, and the resulting frame goes to
 * the drawing code, which stretches it whole or cuts it into nine parts.
 */
#include "engine/ui/picture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"

namespace engine {

// Opacity is clamped before scaling, so the cast to a byte can't wrap; 0.5 gives 127.5, rounded to
// 128.
Color4B tint_of(Color3B c, float opacity) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255))};
}

SpriteFrame load_picture(const std::string& path) {
    if (path.empty()) return {};
    auto& cache = Director::instance().textures();
    if (SpriteFrame f = cache.sprite_frame(path)) return f;
    auto t = cache.add_image(path);
    if (!t) return {};
    return SpriteFrame{t, {{0, 0}, t->size()}};
}

bool picture_exists(const std::string& path) {
    if (path.empty()) return false;
    auto& cache = Director::instance().textures();
    if (cache.sprite_frame(path) || cache.find(path) || Director::instance().files().exists(path)) return true;
    Director::instance().report_missing_asset(path);
    return false;
}

void draw_picture(Renderer& r, const Affine& transform, const SpriteFrame& frame, const NineSlice& slice, Rect box,
                  Color4B tint) {
    if (!frame || box.size.width <= 0 || box.size.height <= 0 || tint.a == 0) return;
    const Texture& tex = *frame.texture;
    Rect src = frame.rect;
    if (slice.empty()) {
        Affine t = transform * Affine{1, 0, 0, 1, box.origin.x, box.origin.y};
        r.draw_texture(tex, src, t, box.size, tint);
        return;
    }
    // Corners keep their pixel size in design units, shrunk together when the box is smaller than they are.
    float l = slice.left, rt = slice.right, tp = slice.top, bt = slice.bottom;
    // The `max` with 1 avoids dividing by zero when a slice has no left or right border. With
    // borders of 30 and 30 in a box 40 wide, `kx` is 2/3, each corner gets 20 and the middle
    // column is left with no width.
    float kx = std::min(1.0f, box.size.width / std::max(1.0f, l + rt));
    float ky = std::min(1.0f, box.size.height / std::max(1.0f, tp + bt));
    float dl = l * kx, dr = rt * kx, dt = tp * ky, db = bt * ky;
    float sx[4] = {src.origin.x, src.origin.x + l, src.origin.x + src.size.width - rt, src.origin.x + src.size.width};
    float sy[4] = {
        src.origin.y, src.origin.y + tp, src.origin.y + src.size.height - bt, src.origin.y + src.size.height};
    float dx[4] = {box.origin.x, box.origin.x + dl, box.max_x() - dr, box.max_x()};
    // Texture rows run downwards while box y runs upwards, so `dy` descends and each cell's origin
    // is `dy[row + 1]`, its lower edge.
    float dy[4] = {box.max_y(), box.max_y() - dt, box.origin.y + db, box.origin.y}; // top to bottom
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect s{{sx[col], sy[row]}, {sx[col + 1] - sx[col], sy[row + 1] - sy[row]}};
            float w = dx[col + 1] - dx[col], h = dy[row] - dy[row + 1];
            if (s.size.width <= 0 || s.size.height <= 0 || w <= 0 || h <= 0) continue;
            Affine t = transform * Affine{1, 0, 0, 1, dx[col], dy[row + 1]};
            r.draw_texture(tex, s, t, {w, h}, tint);
        }
    }
}

} // namespace engine
