#include "engine/render/alpha_blend.h"

#include <cstddef>

namespace engine {
namespace {

/// One row of `n` pixels; without branches so that the compiler blends several pixels at once, in wider vector
/// registers where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void blend_row(const uint32_t* __restrict src, uint32_t* __restrict dst, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = s >> 24, keep = 255 - a;
        const uint32_t b0 = ((s & 0xff) * a >> 8) + ((d & 0xff) * keep >> 8);
        const uint32_t b1 = ((s >> 8 & 0xff) * a >> 8) + ((d >> 8 & 0xff) * keep >> 8);
        const uint32_t b2 = ((s >> 16 & 0xff) * a >> 8) + ((d >> 16 & 0xff) * keep >> 8);
        const uint32_t b3 = (255 * a >> 8) + ((d >> 24) * keep >> 8);
        const uint32_t mixed = b0 | b1 << 8 | b2 << 16 | b3 << 24;
        dst[i] = a == 0 ? d : a == 255 ? s : mixed;
    }
}

} // namespace

void blend_pixels_over(const uint8_t* src, int src_pitch, uint8_t* dst, int dst_pitch, int w, int h) {
    if (w <= 0 || h <= 0) return;
    const size_t n = static_cast<size_t>(w);
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * src_pitch);
        auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dst_pitch);
        blend_row(s, d, n);
    }
}

} // namespace engine
