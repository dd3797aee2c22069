#pragma once
// Drawing of a picture into a box: stretched, or nine-sliced so that its corners keep their size.
#include <array>

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

struct NineSlice {
    float left = 0, top = 0, right = 0, bottom = 0; // texture pixels
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

/// Draws `frame` (a texture or part of one) filling `box` in local coordinates.
void draw_picture(Renderer& r, const Affine& transform, const SpriteFrame& frame, const NineSlice& slice, Rect box,
                  Color4B tint);

Color4B tint_of(Color3B color, float opacity);

/// A picture by path: a sprite frame of a loaded sheet when one has that name, else the picture file.
SpriteFrame load_picture(const std::string& path);
/// Whether `load_picture` would find something for the path without decoding it: a sprite frame, a cached
/// texture or a file. A path that names nothing is reported as a missing asset, as `load_picture` reports it.
bool picture_exists(const std::string& path);

} // namespace engine
