// Pictures decoded at the size they are shown, and pictures the screen no longer shows let go.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/scaled_decode.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

/// `width`×`height`: opaque red left of `red_until`, then see-through green.
std::string write_red_then_clear(const std::string& name, int width, int height, int red_until) {
    Pixels px{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = px.rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            if (x < red_until)
                p[0] = 255, p[3] = 255;
            else
                p[1] = 255, p[3] = 0;
        }
    std::string path = "/tmp/wlqp-scaled-" + name + ".png";
    EXPECT_TRUE(write_png(path, px));
    return path;
}

} // namespace

TEST(ScaledDecode, APictureIsDecodedAtTheScaleShownAndKeepsItsOwnSize) {
    // 600 × 300, red up to x 301: at a third, the output pixel over input 300..303 is a third red, and its colour
    // stays red (the see-through green lends none).
    const std::string path = write_red_then_clear("big", 600, 300, 301);
    ScaledPicture picture;
    ASSERT_TRUE(decode_image_file_scaled(path, 1.0f / 3, picture));
    EXPECT_EQ(picture.width, 600);
    EXPECT_EQ(picture.height, 300);
    ASSERT_EQ(picture.pixels.width, 200);
    ASSERT_EQ(picture.pixels.height, 100);
    EXPECT_EQ(pixel(picture.pixels, 50, 50), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(picture.pixels, 150, 50).a, 0);
    const Color4B edge = pixel(picture.pixels, 100, 50);
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 0);
    EXPECT_NEAR(edge.a, 85, 1);
}

TEST(ScaledDecode, SmallPicturesAndFullScaleKeepEveryPixel) {
    struct Case {
        const char* what;
        int width, height;
        float scale;
    } cases[] = {{"small", 64, 64, 0.5f}, {"full scale", 600, 300, 1.0f}};
    for (const Case& c : cases) {
        ScaledPicture picture;
        ASSERT_TRUE(decode_image_file_scaled(write_red_then_clear(c.what, c.width, c.height, 10), c.scale, picture))
            << c.what;
        EXPECT_EQ(picture.pixels.width, c.width) << c.what;
        EXPECT_EQ(picture.pixels.height, c.height) << c.what;
    }
}

TEST(ScaledDecode, ABrokenFileIsRefused) {
    const std::string path = write_red_then_clear("broken", 600, 300, 301);
    std::filesystem::resize_file(path, 200); // the header and a little of the data
    ScaledPicture picture;
    EXPECT_FALSE(decode_image_file_scaled(path, 0.5f, picture));
    EXPECT_FALSE(decode_image_file_scaled("/tmp/wlqp-scaled-nowhere.png", 0.5f, picture));
}

// A picture of the screen's size is read on one thread and scaled on another: the pixels are those of the whole
// picture scaled at once, and a file cut short in its rows is refused, the scaling thread stopped.
TEST(ScaledDecode, AScreenSizedPictureScaledWhileItIsReadGivesTheSamePixels) {
    constexpr int kW = 1500, kH = 800;
    Pixels px{kW, kH, std::vector<uint8_t>(static_cast<size_t>(kW) * kH * 4)};
    for (size_t i = 0; i < px.rgba.size(); ++i)
        px.rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 128 + (i / 4) % 128 : (i * 31) ^ (i / (kW * 4)));
    const std::string path = "/tmp/wlqp-scaled-screen-sized.png";
    ASSERT_TRUE(write_png(path, px));
    for (float scale : {0.5f, 2.0f / 3.0f}) {
        ScaledPicture picture;
        ASSERT_TRUE(decode_image_file_scaled(path, scale, picture)) << scale;
        const Pixels whole = scale_down(px, picture.pixels.width, picture.pixels.height);
        EXPECT_EQ(picture.width, kW);
        EXPECT_EQ(picture.pixels.width, static_cast<int>(std::lround(kW * scale)));
        EXPECT_TRUE(picture.pixels.rgba == whole.rgba) << scale;
    }
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    ScaledPicture picture;
    EXPECT_FALSE(decode_image_file_scaled(path, 0.5f, picture));
}

class TextureLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().textures().clear();
        screen = std::make_unique<OffscreenRenderer>(640, 360); // a third of the design size
        ASSERT_TRUE(screen->ok());
    }
    void TearDown() override {
        Director::instance().textures().clear();
        screen.reset();
    }
    std::unique_ptr<OffscreenRenderer> screen;
};

TEST_F(TextureLifeTest, ALargePictureIsHeldAtTheWindowsScale) {
    const std::string path = write_red_then_clear("held", 600, 300, 600);
    auto t = Director::instance().textures().add_image(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 600);
    EXPECT_EQ(t->pixel_width(), 200);
    EXPECT_EQ(t->pixel_height(), 100);
}

TEST_F(TextureLifeTest, ASceneChangeLetsGoOfPicturesOnlyTheOldSceneShowed) {
    auto& d = Director::instance();
    const std::string shown = write_red_then_clear("shown", 600, 300, 600);
    const std::string ahead = write_red_then_clear("ahead", 600, 300, 600);
    d.textures().prefetch({ahead, write_red_then_clear("ahead2", 600, 300, 600)}); // loaded ahead, taken by none
    auto first = Scene::create();
    first->add_child(ImageView::create(shown).get());
    d.run_with_scene(first);
    first.reset();
    d.replace_scene(Scene::create());
    d.step();
    EXPECT_FALSE(d.textures().find(shown));
    EXPECT_TRUE(d.textures().find(ahead));
}
