// The blend of a picture onto a window drawn in memory gives the bytes SDL's own blitter gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/alpha_blend.h"

using namespace engine;

namespace {

struct Surfaces {
    SDL_Surface* picture;
    SDL_Surface* window;
    ~Surfaces() {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(window);
    }
};

uint32_t& at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch)[x];
}

} // namespace

// Every alpha against every source and window byte: column = source byte * 256 + alpha, row = window byte, with
// the three colour bytes of a pixel set apart so that a swapped byte shows.
TEST(AlphaBlend, GivesSdlsBytesForEveryAlphaSourceAndWindowValue) {
    constexpr int kWidth = 256 * 256, kHeight = 256;
    Surfaces s{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888),
               SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)};
    ASSERT_TRUE(s.picture && s.window);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = static_cast<uint32_t>(x >> 8), a = static_cast<uint32_t>(x & 255);
            const uint32_t w = static_cast<uint32_t>(y);
            at(s.picture, x, y) = a << 24 | v << 16 | (255 - v) << 8 | (v ^ 0x5a);
            at(s.window, x, y) = (w * 3 & 255) << 24 | (255 - w) << 16 | w << 8 | (w ^ 0xa5);
        }
    std::vector<uint8_t> ours(static_cast<size_t>(s.window->pitch) * kHeight);
    std::memcpy(ours.data(), s.window->pixels, ours.size());
    SDL_SetSurfaceBlendMode(s.picture, SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(s.picture, nullptr, s.window, nullptr), 0);
    blend_pixels_over(static_cast<const uint8_t*>(s.picture->pixels),
                      s.picture->pitch,
                      ours.data(),
                      s.window->pitch,
                      kWidth,
                      kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight && differing < 8; ++y)
        for (int x = 0; x < kWidth && differing < 8; ++x) {
            uint32_t mine;
            std::memcpy(&mine, ours.data() + static_cast<size_t>(y) * s.window->pitch + x * 4u, 4);
            if (mine != at(s.window, x, y)) {
                ++differing;
                ADD_FAILURE() << "source " << (x >> 8) << " alpha " << (x & 255) << " window " << y << ": ours "
                              << std::hex << mine << ", SDL's " << at(s.window, x, y);
            }
        }
}

// A part of a picture onto a part of a window: only that part changes, rows taken at their own pitches.
TEST(AlphaBlend, TouchesOnlyThePartGiven) {
    Surfaces s{SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888),
               SDL_CreateRGBSurfaceWithFormat(0, 9, 6, 32, SDL_PIXELFORMAT_RGB888)};
    ASSERT_TRUE(s.picture && s.window);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) at(s.picture, x, y) = 0x80ffffffu;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) at(s.window, x, y) = 0xff000000u;
    const auto* from = static_cast<const uint8_t*>(s.picture->pixels) + s.picture->pitch + 4;
    auto* onto = static_cast<uint8_t*>(s.window->pixels) + 2 * s.window->pitch + 3 * 4;
    blend_pixels_over(from, s.picture->pitch, onto, s.window->pitch, 4, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
            EXPECT_EQ(at(s.window, x, y) & 0xffffffu, inside ? 0x7f7f7fu : 0u) << x << "," << y;
        }
}
