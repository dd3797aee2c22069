// The baked local pages drawn through the software renderer: the view on screen, and each whole page as a picture
// (written to <build>/page_shots/ to be looked at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/page_view.h"

using namespace engine;

namespace {

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class PageDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = Director::instance();
        d.reset();
        const char* build = std::getenv("WLQP_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
        shots = std::filesystem::path(build) / "page_shots";
        std::filesystem::create_directories(shots);
        d.files().set_asset_root(std::string(build) + "/assets/");
        screen = std::make_unique<OffscreenRenderer>(1280, 720);
        ASSERT_TRUE(screen->ok());
        d.clock().set_manual(0);
        scene = Scene::create();
        d.run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }

    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
    std::filesystem::path shots;
};

/// Counts the pixels of a region that are close to a colour.
size_t count_near(const Pixels& p, int x0, int y0, int x1, int y1, Color4B c, int tolerance) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += near(pixel(p, x, y), c, tolerance);
    return n;
}

} // namespace

TEST_F(PageDrawingTest, TheMahjongRulesPageDrawsOnPaperInTheRulesPanelsPlace) {
    // Where the rules panel puts its web view: 740 x 880 at the right of the screen.
    auto page = PageView::create();
    page->set_content_size({740, 880});
    page->set_position(1920 - 780, 120);
    scene->add_child(page.get());
    ASSERT_TRUE(page->load_file("html/207.html"));
    EXPECT_TRUE(Director::instance().missing_assets().empty());

    auto& d = Director::instance();
    d.draw(true);
    Pixels frame = d.renderer()->read_frame();
    ASSERT_EQ(frame.width, 1280);
    EXPECT_TRUE(write_png((shots / "207_view.png").string(), frame));

    // Window pixels of the view: design units times 2/3.
    const int left = (1920 - 780) * 2 / 3, right = (1920 - 40) * 2 / 3, top = 720 - (120 + 880) * 2 / 3,
              bottom = 720 - 120 * 2 / 3;
    const Color4B paper{0xfa, 0xf3, 0xe1, 255}, ink{0x10, 0x26, 0x2b, 255};
    EXPECT_TRUE(near(pixel(frame, left + 4, bottom - 4), paper, 2));          // the paper fills the view
    EXPECT_TRUE(near(pixel(frame, left - 4, bottom - 4), {0, 0, 0, 255}, 2)); // and stops at its edge
    // The title is dark ink, centred near the top; the pictures of the tiles bring their jade backs further down.
    size_t title_ink = count_near(frame, left + 100, top, right - 100, top + 50, ink, 60);
    EXPECT_GT(title_ink, 200u);
    size_t jade = count_near(frame, left, top, right, bottom, {0x14, 0x6b, 0x52, 255}, 30);
    EXPECT_GT(jade, 100u);

    // Scrolled to its end, the view shows other lines on the same paper.
    page->scroll_to(1e9f);
    d.draw(true);
    Pixels end = d.renderer()->read_frame();
    size_t changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) changed += !near(pixel(frame, x, y), pixel(end, x, y), 8);
    EXPECT_GT(changed, 20000u);
    EXPECT_TRUE(near(pixel(end, left + 4, bottom - 4), paper, 2));
}

TEST_F(PageDrawingTest, EachWholePageIsWrittenAsAPicture) {
    for (const char* name : {"207", "103", "his"}) {
        auto page = PageView::create();
        page->set_content_size({740, 880});
        scene->add_child(page.get());
        std::string path = std::string("html/") + name + ".html";
        ASSERT_TRUE(page->load_file(path)) << path;
        EXPECT_TRUE(Director::instance().missing_assets().empty()) << *Director::instance().missing_assets().begin();
        float h = std::max(880.0f, page->content_height());
        page->set_content_size({740, h}); // the whole page in view
        RenderTexture picture({740, h}, 1);
        ASSERT_TRUE(picture.render(page.get()));
        EXPECT_TRUE(picture.save_png((shots / (std::string(name) + ".png")).string()));
        Pixels p = picture.pixels();
        ASSERT_EQ(p.height, static_cast<int>(std::lround(h)));
        EXPECT_TRUE(near(pixel(p, 2, 2), {0xfa, 0xf3, 0xe1, 255}, 2)) << name;
        page->remove_from_parent();
    }
}
