// Frames on the software path go straight into the window's surface: a frame hands the window system only the
// rectangle it repainted, and nothing when nothing changed.
#include <gtest/gtest.h>

#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/color_layer.h"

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
