// Shades added up and applied in one pass give the bytes that applying each in turn gives.
#include <gtest/gtest.h>

#include "engine/render/shade_pass.h"

using namespace engine;

namespace {

/// The table of a blended fill of `colour` with alpha `a`, as a software renderer blends it: each byte becomes
/// byte * (255 - a) / 255 + colour * a / 255; the fourth byte (a window's unused alpha) is kept.
Shade::Table blend_table(std::array<uint8_t, 3> colour, uint8_t a) {
    Shade::Table t{};
    for (int v = 0; v < 256; ++v) {
        for (size_t b = 0; b < 3; ++b) t[b][v] = static_cast<uint8_t>(v * (255 - a) / 255 + colour[b] * a / 255);
        t[3][v] = static_cast<uint8_t>(v);
    }
    return t;
}

/// A table no multiply-and-add describes: dark values made lighter and light ones darker.
Shade::Table folded_table() {
    Shade::Table t{};
    for (size_t b = 0; b < 4; ++b)
        for (int v = 0; v < 256; ++v) t[b][v] = static_cast<uint8_t>(v < 128 ? 255 - v : v / 2);
    return t;
}

std::vector<uint8_t> pixels_of_every_value(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 1024);
    return px;
}

} // namespace

TEST(ShadePass, ABlendedFillIsLinearAndAFoldedTableIsNot) {
    const Shade dark = Shade::from_table(blend_table({0, 0, 0}, 102));
    EXPECT_TRUE(dark.linear);
    EXPECT_EQ(dark.mul[0], 153);
    EXPECT_EQ(dark.add[0], 0);
    EXPECT_EQ(dark.mul[3], 255); // the kept byte
    const Shade tinted = Shade::from_table(blend_table({30, 0, 60}, 153));
    EXPECT_TRUE(tinted.linear);
    EXPECT_EQ(tinted.add[0], 30 * 153 / 255);
    EXPECT_FALSE(Shade::from_table(folded_table()).linear);
}

// Sums of one to six shades, linear or not, over a region that starts inside a row and is no multiple of the
// pixels done at once, are compared with each shade's table applied in turn; the pixels around stay.
TEST(ShadePass, ASumGivesTheBytesOfEachShadeInTurn) {
    const Shade shades[] = {Shade::from_table(blend_table({0, 0, 0}, 102)),
                            Shade::from_table(blend_table({30, 0, 60}, 153)),
                            Shade::from_table(blend_table({255, 255, 255}, 40)),
                            Shade::from_table(folded_table())};
    struct Case {
        const char* what;
        std::vector<int> order;
    } cases[] = {{"one", {0}},
                 {"two linear", {0, 1}},
                 {"four linear", {0, 1, 2, 0}},
                 {"six linear", {0, 1, 2, 0, 1, 2}},
                 {"a folded one between", {0, 3, 1}},
                 {"a folded one first", {3, 0}}};
    constexpr int kW = 37, kH = 5, kPitch = kW * 4;
    const PixelRect area{3, 1, 29, 3};
    for (const Case& c : cases) {
        std::vector<uint8_t> got = pixels_of_every_value(kW, kH), want = got;
        ShadeSum sum;
        for (int i : c.order) sum.then(shades[i]);
        sum.apply(got.data(), kPitch, area);
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x * 4; x < (area.x + area.w) * 4; ++x) {
                uint8_t& v = want[static_cast<size_t>(y) * kPitch + x];
                for (int i : c.order) v = shades[i].table[static_cast<size_t>(x % 4)][v];
            }
        EXPECT_TRUE(got == want) << c.what;
    }
}
