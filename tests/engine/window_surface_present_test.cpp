// Frames on the software path go straight into the window's surface: a frame hands the window system only the
// rectangle it repainted, and nothing when nothing changed.
#include <gtest/gtest.h>

#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/color_layer.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180; // a sixth of the design size: design (x, y) is pixel (x/6, 180 - y/6)

class WindowSurfacePresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
        ASSERT_TRUE(screen->ok());
        screen->present_by_window_surface();
        renderer = dynamic_cast<SdlRenderer*>(Director::instance().renderer());
        ASSERT_NE(renderer, nullptr);
        scene = Scene::create();
        scene->add_child(ColorLayer::create({20, 60, 90, 255}, {1920, 1080}).get());
        marker = ColorLayer::create({250, 220, 30, 255}, {120, 60});
        marker->set_position(600, 420); // pixels 100..120 × 100..110
        scene->add_child(marker.get());
        Director::instance().run_with_scene(scene);
        Director::instance().draw();
        Director::instance().take_stats();
    }
    void TearDown() override {
        scene.reset();
        marker.reset();
        screen.reset();
    }
    /// The frame the director draws now, as its statistics count it.
    FrameStats frame() {
        Director::instance().draw();
        return Director::instance().take_stats();
    }

    std::unique_ptr<OffscreenRenderer> screen;
    SdlRenderer* renderer = nullptr;
    RefPtr<Scene> scene;
    RefPtr<ColorLayer> marker;
};

} // namespace

TEST_F(WindowSurfacePresentTest, TheFirstFrameShowsTheWholeWindow) {
    EXPECT_EQ(renderer->last_presented(), (PixelRect{0, 0, kWidth, kHeight}));
}

TEST_F(WindowSurfacePresentTest, NothingChangedPresentsNothing) {
    const PixelRect before = renderer->last_presented();
    Director::instance().mark_dirty();
    FrameStats stats = frame();
    EXPECT_EQ(stats.frames, 0);
    EXPECT_EQ(stats.presents, 0);
    EXPECT_EQ(renderer->last_presented(), before);
}

TEST_F(WindowSurfacePresentTest, AChangePresentsOnlyItsOldAndNewPixels) {
    struct Case {
        const char* what;
        void (*apply)(ColorLayer&);
        PixelRect shown; // the boxes changed, with the pixel of margin that the damage keeps around each
    };
    const Case cases[] = {
        {"moved right by 60 design units", [](ColorLayer& m) { m.set_position_x(660); }, {99, 99, 32, 12}},
        {"recoloured",
         [](ColorLayer& m) {
             m.set_fill({10, 10, 240, 255});
         },
         {109, 99, 22, 12}},
        {"hidden", [](ColorLayer& m) { m.set_visible(false); }, {109, 99, 22, 12}},
    };
    for (const Case& c : cases) {
        c.apply(*marker);
        FrameStats stats = frame();
        EXPECT_EQ(stats.presents, 1) << c.what;
        EXPECT_EQ(renderer->last_presented(), c.shown) << c.what;
    }
}

TEST_F(WindowSurfacePresentTest, ARepaintOfEverythingPresentsTheWholeWindow) {
    Director::instance().invalidate_all(); // an exposed or resized window
    FrameStats stats = frame();
    EXPECT_EQ(stats.presents, 1);
    EXPECT_EQ(renderer->last_presented(), (PixelRect{0, 0, kWidth, kHeight}));
}

// A picture lands on whole pixels: a move by less than one that leaves it there changes nothing on screen, and a
// move that takes it to the next pixel shows its old and new pixels (with the damage's pixel of margin).
TEST_F(WindowSurfacePresentTest, APictureRepaintsOnlyWhenItReachesAnotherPixel) {
    Pixels px{20, 10, std::vector<uint8_t>(20 * 10 * 4, 180)};
    auto picture = ImageView::create();
    picture->set_texture(renderer->texture_from_pixels(px, "strip"));
    picture->set_anchor({0, 0});
    picture->set_content_size({120, 60});
    picture->set_position(1200, 540); // pixels 200..220 × 80..90
    scene->add_child(picture.get());
    frame();
    const PixelRect before = renderer->last_presented();
    struct Move {
        float x;
        long presents;
        PixelRect shown;
    };
    const Move moves[] = {
        {1201, 0, before},               // a sixth of a pixel
        {1202.9f, 0, before},            // just under half of one: still pixel 200
        {1203.1f, 1, {199, 79, 23, 12}}, // now 201: the old and the new pixels
        {1206, 0, {199, 79, 23, 12}},    // 201 still
        {1194, 1, {198, 79, 24, 12}},    // back to 199
    };
    for (const Move& m : moves) {
        picture->set_position_x(m.x);
        FrameStats stats = frame();
        EXPECT_EQ(stats.presents, m.presents) << m.x;
        EXPECT_EQ(renderer->last_presented(), m.shown) << m.x;
    }
}
