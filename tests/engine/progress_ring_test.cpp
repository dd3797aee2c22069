// The logon clock's ring, a baked picture, swept by a radial progress timer on the software renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/ui/progress_timer.h"

using namespace engine;

namespace {

// A path below the asset root: SetUp joins it to the assets folder for its existence check, and
// the timer is created from the same string once set_asset_root has run.
constexpr const char* kRing = "res/sprite_public/login/clock_circle.png";

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

/// A point of the ring's stroke (radius 53 of the 120-unit picture) at `clock` o'clock, in window pixels of a
/// 1920 x 1080 window with the picture scaled 4 times and centred at (960, 540).
struct RingPoint {
    int x, y;
};
RingPoint on_ring(float clock) {
    // Twelve o'clock is angle 0 and angles grow clockwise; window y grows downwards, hence the
    // minus before the cosine. Hour 3 gives (1172, 540), hour 12 gives (960, 328).
    float angle = clock / 12.0f * 2 * std::numbers::pi_v<float>;
    return {static_cast<int>(std::lround(960 + 4 * 53 * std::sin(angle))),
            static_cast<int>(std::lround(540 - 4 * 53 * std::cos(angle)))};
}

bool lit(const Pixels& p, RingPoint at) {
    Color4B c = pixel(p, at.x, at.y);
    return c.r > 150 && c.g > 100; // the ring's gold over the black backdrop
}

class ProgressRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("WLQP_BUILD_DIR");
        // Must come before the string is built, since std::string cannot be made from a null
        // pointer. A fatal assertion leaves SetUp at once and the test body is skipped.
        ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
        assets = std::string(build) + "/assets";
        ASSERT_TRUE(std::filesystem::exists(assets + "/" + kRing)) << "the ring picture is not baked";
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(1920, 1080);
        ASSERT_TRUE(screen->ok());
        Director::instance().files().set_asset_root(assets);
        scene = Scene::create();
        Director::instance().run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }
    // Draws one frame with a single timer in the scene and returns its pixels. The timer is
    // removed afterwards, so the sweep of one case cannot light points in the next. A PNG copy is
    // written too, but no assertion depends on it.
    Pixels frame_at(float percent, bool reverse) {
        auto timer = ProgressTimer::create(kRing);
        // on_ring's radius of 53 holds only for a picture 120 units wide; with another size the
        // sampled points would miss the stroke.
        EXPECT_EQ(timer->content_size().width, 120);
        timer->set_scale(4);
        timer->set_position(960, 540);
        timer->set_reverse(reverse);
        timer->set_percentage(percent);
        scene->add_child(timer.get());
        Director::instance().draw(true);
        Pixels p = Director::instance().renderer()->read_frame();
        timer->remove_from_parent();
        const char* name = reverse ? "reversed" : "clockwise";
        // The parent of "<build>/assets" is the build folder, so the copies land in
        // "<build>/screenshots/engine".
        std::filesystem::path out = std::filesystem::path(assets).parent_path() / "screenshots" / "engine";
        std::filesystem::create_directories(out);
        write_png(
            (out / ("ring_" + std::string(name) + "_" + std::to_string(static_cast<int>(percent)) + ".png")).string(),
            p);
        return p;
    }
    std::string assets;
    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
};

} // namespace

TEST_F(ProgressRingTest, TheSweepShowsTheRingFromTwelveOClock) {
    struct Case {
        float percent;
        bool reverse;
        std::vector<float> shown, hidden; // hours on the clock face
    };
    // Points sit half an hour either side of where a sweep starts and ends, clear of the blended
    // edge. 25% clockwise ends at 3 o'clock: 2.5 is lit and 3.5 is not. Reversed, it ends at 9:
    // 9.5 is lit and 8.5 is not.
    const Case cases[] = {
        {25, false, {0.5f, 1.5f, 2.5f}, {3.5f, 6, 9, 11.5f}},
        {50, false, {0.5f, 3, 5.5f}, {6.5f, 9, 11.5f}},
        {100, false, {0.5f, 3, 6, 9, 11.5f}, {}},
        {25, true, {11.5f, 10.5f, 9.5f}, {8.5f, 6, 3, 0.5f}},
        {50, true, {11.5f, 9, 6.5f}, {5.5f, 3, 0.5f}},
        {100, true, {0.5f, 3, 6, 9, 11.5f}, {}},
    };
    for (const Case& c : cases) {
        Pixels p = frame_at(c.percent, c.reverse);
        ASSERT_EQ(p.width, 1920);
        for (float hour : c.shown)
            EXPECT_TRUE(lit(p, on_ring(hour))) << c.percent << "% " << (c.reverse ? "reversed" : "") << " at " << hour;
        for (float hour : c.hidden)
            EXPECT_FALSE(lit(p, on_ring(hour))) << c.percent << "% " << (c.reverse ? "reversed" : "") << " at " << hour;
        // The hole in the middle stays the backdrop.
        EXPECT_EQ(pixel(p, 960, 540).r, 0);
    }
}
