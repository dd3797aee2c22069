#pragma once
// Pictures decoded at the size they are shown: a picture made for the design resolution and shown in a smaller
// window is scaled down as it is decoded, by averaging the area each new pixel covers. A PNG file is read row by
// row, so that its full size is never held in memory at once.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

/// The picture's own size, and its pixels as decoded.
struct ScaledPicture {
    int width = 0, height = 0;
    Pixels pixels;
};

/// Pictures of fewer pixels are decoded at their own size: they cost little, and small ones are the ones that
/// nodes stretch (shades, nine-slices), where a smaller picture would show its blur.
inline constexpr long kSmallestScaledPicture = 256 * 256;

/// Decodes `path` scaled by `scale` (at most 1; each side at least one pixel), or at its own size when it is
/// small. False when it cannot be read.
bool decode_image_file_scaled(const std::string& path, float scale, ScaledPicture& out);

/// `in` scaled down to `width`×`height` by area averaging, with colours weighted by their alpha so that
/// transparent pixels lend no colour to the edge of what they surround.
Pixels scale_down(const Pixels& in, int width, int height);

} // namespace engine
