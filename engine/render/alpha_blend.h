#pragma once
// A picture with its own alpha blended onto a window drawn in memory, the way SDL's software blitter blends a
// 32-bit picture onto a 32-bit surface of the same byte order: each byte becomes src * a / 256 + dst * (255 - a) / 256
// (each rounded down), with a fully opaque pixel copied and a fully clear one skipped. The fourth byte of each
// picture pixel is its alpha; the window's fourth byte blends with 255 as its source.
#include <cstdint>

namespace engine {

/// Blends `w` × `h` pixels at `src` (rows `src_pitch` bytes apart) onto those at `dst` (rows `dst_pitch` apart).
void blend_pixels_over(const uint8_t* src, int src_pitch, uint8_t* dst, int dst_pitch, int w, int h);

} // namespace engine
