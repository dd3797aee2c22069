// When pictures are decoded and what a stretched picture puts on the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/sdl_offscreen.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

/// A 16 × 16 picture: its left half `left`, its right half `right`.
std::string write_halves(const std::string& name, Color4B left, Color4B right) {
    Pixels px{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Color4B c = x < 8 ? left : right;
            uint8_t* p = px.rgba.data() + (y * 16 + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    std::string path = "/tmp/wlqp-picture-loading-" + name + ".png";
    EXPECT_TRUE(write_png(path, px));
    return path;
}

class PictureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        Director::instance().textures().clear();
        screen = std::make_unique<OffscreenRenderer>(192, 108); // a tenth of the design size
        ASSERT_TRUE(screen->ok());
        scene = Scene::create();
        Director::instance().run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        Director::instance().textures().clear();
        screen.reset();
    }
    Pixels frame() {
        Director::instance().draw(true);
        return Director::instance().renderer()->read_frame();
    }
    TextureCache& cache() { return Director::instance().textures(); }
    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
};

bool near(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) < 16 && std::abs(a.g - b.g) < 16 && std::abs(a.b - b.b) < 16;
}

} // namespace

TEST_F(PictureLoadingTest, APictureStretchedPastEveryEdgeKeepsItsPlaceOnTheScreen) {
    // 4000 design units wide (400 pixels on a 192-pixel screen), its halves meeting at pixel 50; each picture
    // pixel spans 25 screen pixels, so the blend around the meeting is 25 pixels wide.
    const std::string path = write_halves("halves", kRed, kBlue);
    struct Case {
        float scale_x;
        Color4B left, right;
    } cases[] = {{250, kRed, kBlue}, {-250, kBlue, kRed}};
    for (const Case& c : cases) {
        auto image = ImageView::create(path);
        image->set_scale(c.scale_x, 250);
        image->set_position(500, 540);
        scene->add_child(image.get());
        Pixels shot = frame();
        EXPECT_TRUE(near(pixel(shot, 0, 54), c.left)) << c.scale_x;
        EXPECT_TRUE(near(pixel(shot, 30, 0), c.left)) << c.scale_x;
        EXPECT_TRUE(near(pixel(shot, 70, 107), c.right)) << c.scale_x;
        EXPECT_TRUE(near(pixel(shot, 191, 54), c.right)) << c.scale_x;
        image->remove_from_parent();
    }
}

TEST_F(PictureLoadingTest, AButtonDecodesItsPressedLookWhenItIsFirstPressed) {
    const std::string normal = write_halves("normal", kWhite, kWhite);
    const std::string pressed = write_halves("pressed", kBlue, kBlue);
    const std::string disabled = write_halves("disabled", kRed, kRed);
    auto button = Button::create(normal, pressed, disabled);
    button->set_scale(40);
    button->set_position(960, 540);
    scene->add_child(button.get());
    EXPECT_TRUE(near(pixel(frame(), 96, 54), kWhite));
    EXPECT_FALSE(cache().find(pressed));
    EXPECT_FALSE(cache().find(disabled));

    Vec2 centre = Director::instance().view()->to_window({960, 540});
    Director::instance().queue_input({InputEvent::Kind::TouchBegan, centre, {}});
    Director::instance().step();
    EXPECT_TRUE(near(pixel(frame(), 96, 54), kBlue));
    EXPECT_TRUE(cache().find(pressed));
    Director::instance().queue_input({InputEvent::Kind::TouchEnded, centre, {}});
    Director::instance().step();

    button->set_enabled(false);
    EXPECT_TRUE(near(pixel(frame(), 96, 54), kRed));
}

TEST_F(PictureLoadingTest, AMissingPressedLookIsReportedWhenTheButtonIsMade) {
    const std::string normal = write_halves("normal", kWhite, kWhite);
    auto button = Button::create(normal, "/tmp/wlqp-picture-loading-nowhere.png");
    EXPECT_EQ(Director::instance().missing_assets().count("/tmp/wlqp-picture-loading-nowhere.png"), 1u);
}

TEST_F(PictureLoadingTest, PrefetchedPicturesAreTakenOnceAndSharedWithLaterLoads) {
    const std::string a = write_halves("a", kRed, kRed), b = write_halves("b", kBlue, kBlue);
    const std::string c = write_halves("c", kWhite, kWhite), missing = "/tmp/wlqp-picture-loading-missing.png";
    const size_t before = cache().texture_count();
    cache().prefetch({a, b, a, missing, c});
    EXPECT_EQ(cache().texture_count(), before + 3);
    RefPtr<Texture> decoded = cache().find(b);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_TRUE(decoded->is_deferred()); // no frame showed it yet: it holds no pixels
    EXPECT_EQ(cache().add_image(b).get(), decoded.get());
    EXPECT_EQ(ImageView::create(b)->content_size().width, 16);
    // A missing picture is left to the load that asks for it, which reports it.
    EXPECT_EQ(Director::instance().missing_assets().count(missing), 0u);
    EXPECT_FALSE(cache().add_image(missing));
    EXPECT_EQ(Director::instance().missing_assets().count(missing), 1u);
}

// Pictures are decoded when a frame first shows them: a hidden panel's pictures cost nothing, and a file that
// names a picture but cannot be decoded is counted as missing when it is first shown, once, and draws nothing.
TEST_F(PictureLoadingTest, APictureIsDecodedWhenAFrameFirstShowsIt) {
    const std::string shown = write_halves("shown", kRed, kBlue), hidden = write_halves("hidden", kBlue, kBlue);
    const std::string broken = write_halves("broken", kWhite, kWhite);
    std::filesystem::resize_file(broken, 40); // its header says 16 × 16; its pixels are gone
    auto show = ImageView::create(shown), hide = ImageView::create(hidden), bad = ImageView::create(broken);
    for (auto* image : {show.get(), hide.get(), bad.get()}) {
        image->set_scale(40);
        image->set_position(960, 540);
        scene->add_child(image);
    }
    hide->set_visible(false);
    RefPtr<Texture> shown_t = cache().find(shown), hidden_t = cache().find(hidden), broken_t = cache().find(broken);
    ASSERT_TRUE(shown_t && hidden_t && broken_t);
    for (const Texture* t : {shown_t.get(), hidden_t.get(), broken_t.get()}) {
        EXPECT_TRUE(t->is_deferred()) << t->path();
        EXPECT_EQ(t->width(), 16) << t->path(); // from the file's header
    }
    EXPECT_EQ(show->content_size().width, 16);
    EXPECT_EQ(Director::instance().missing_assets().count(broken), 0u);

    bad->set_visible(false); // drawn over the others
    Pixels shot = frame();
    EXPECT_FALSE(shown_t->is_deferred());
    EXPECT_TRUE(near(pixel(shot, 90, 54), kRed));
    EXPECT_TRUE(near(pixel(shot, 102, 54), kBlue));
    EXPECT_TRUE(hidden_t->is_deferred());

    bad->set_visible(true);
    shot = frame();
    EXPECT_EQ(Director::instance().missing_assets().count(broken), 1u);
    EXPECT_FALSE(broken_t->is_deferred());        // not read again on each frame
    EXPECT_TRUE(near(pixel(shot, 90, 54), kRed)); // nothing drawn over the picture under it
    EXPECT_TRUE(hidden_t->is_deferred());
}

// A picture of the screen's size starts decoding as soon as it is taken, on a worker, and is done without a frame.
TEST_F(PictureLoadingTest, AScreenSizedPictureStartsDecodingWhenItIsTaken) {
    Pixels px{1200, 1000, std::vector<uint8_t>(1200 * 1000 * 4, 200)};
    const std::string path = "/tmp/wlqp-picture-loading-backdrop.png";
    ASSERT_TRUE(write_png(path, px));
    RefPtr<Texture> t = cache().add_image(path);
    ASSERT_TRUE(t);
    cache().wait_for_workers();
    Director::instance().step(); // the worker's post hands the pixels over
    EXPECT_FALSE(t->is_deferred());
    EXPECT_EQ(t->width(), 1200);
    EXPECT_EQ(t->pixel_width(), 120); // at the window's scale, a tenth
}
