// Drawing through the software renderer: what lands on which pixels.
#include <gtest/gtest.h>

#include "engine/render/render_texture.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_node.h"
#include "engine/ui/image_view.h"
#include "engine/ui/progress_timer.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Pixels are four bytes each, in rows counted from the top. In a 192 pixel wide frame, pixel (10,
// 100) starts at byte (100 * 192 + 10) * 4 = 76840. There is no bounds check, so x and y must lie
// inside the picture.
Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(192, 108); // a tenth of the design size
        // A fatal failure here makes gtest skip the test body, so no test draws without a working
        // renderer.
        ASSERT_TRUE(screen->ok());
        scene = Scene::create();
        Director::instance().run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }
    // Passing true repaints the whole window, so the pixels read back never depend on what changed
    // since the last draw.
    Pixels frame() {
        Director::instance().draw(true);
        return Director::instance().renderer()->read_frame();
    }
    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
};

} // namespace

TEST_F(DrawingTest, YPointsUpAndOpacityCascades) {
    auto shapes = DrawNode::create();
    // At a tenth of the size this covers columns 0 to 95 and, with y pointing up, window rows 54
    // to 107.
    shapes->draw_solid_rect({0, 0}, {960, 540}, {255, 0, 0, 255}); // bottom-left quarter
    scene->add_child(shapes.get());
    Pixels p = frame();
    EXPECT_EQ(pixel(p, 10, 100).r, 255); // window rows count from the top: the bottom rows are red
    EXPECT_EQ(pixel(p, 10, 10).r, 0);
    // The opacity is set on the scene, not on the shapes. Full red over black then gives 255 * 128
    // / 255 = 128, and the tolerance of 2 leaves room for rounding.
    scene->set_opacity(128);
    p = frame();
    EXPECT_NEAR(pixel(p, 10, 100).r, 128, 2);
}

TEST_F(DrawingTest, AClippingParentCutsItsChildren) {
    auto clip = ClippingNode::create(DrawNode::create());
    // The clip box is half the design width, window columns 0 to 95. The child fills the whole
    // design area, so column 40 must be green and column 150 must not.
    clip->set_content_size({960, 1080});
    clip->set_clips_children(true);
    auto shapes = DrawNode::create();
    shapes->draw_solid_rect({0, 0}, {1920, 1080}, {0, 255, 0, 255});
    clip->add_child(shapes.get());
    scene->add_child(clip.get());
    Pixels p = frame();
    EXPECT_EQ(pixel(p, 40, 50).g, 255);
    EXPECT_EQ(pixel(p, 150, 50).g, 0);
}

TEST_F(DrawingTest, RenderTextureDrawsANodeIntoItsOwnPicture) {
    auto shapes = DrawNode::create();
    shapes->draw_solid_rect({0, 0}, {50, 20}, {0, 0, 255, 255});
    // The shapes are never added to the scene. The 50 x 20 rectangle covers columns 0 to 49 and,
    // counted from the top, rows 20 to 39 of the 40.
    RenderTexture rt({100, 40}, 1);
    ASSERT_TRUE(rt.render(shapes.get()));
    Pixels p = rt.pixels();
    ASSERT_EQ(p.width, 100);
    ASSERT_EQ(p.height, 40);
    EXPECT_EQ(pixel(p, 10, 35).b, 255); // bottom-left filled
    EXPECT_EQ(pixel(p, 90, 5).a, 0);    // the rest stays transparent
}

TEST_F(DrawingTest, LongTextIsCutWithAnEllipsisInsideItsBox) {
    auto t = Text::create("望岚棋牌望岚棋牌望岚棋牌望岚棋牌", 30);
    // Sixteen full-width characters at size 30 need far more than 200 units, so the text has to be
    // cut.
    t->set_box({200, 0});
    EXPECT_LE(t->text_size().width, 200);
    EXPECT_NE(t->display_text().find("…"), std::string::npos);
}

TEST_F(DrawingTest, ARadialProgressTimerFillsItsSweep) {
    // A white picture makes a covered pixel read 255 in red, against the black of the empty scene.
    Pixels px{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    ASSERT_TRUE(write_png("/tmp/wlqp-progress-white.png", px));
    for (bool reverse : {false, true}) {
        // 20 % is a sweep of 72 degrees. 99 and 100 cover the nearly closed and the fully closed
        // circle.
        for (float percent : {20.0f, 40.0f, 60.0f, 99.0f, 100.0f}) {
            auto timer = ProgressTimer::create("/tmp/wlqp-progress-white.png");
            timer->set_scale(10); // 640 design units: 64 window pixels
            timer->set_position(960, 540);
            timer->set_reverse(reverse);
            timer->set_percentage(percent);
            scene->add_child(timer.get());
            // The picture spans columns 64 to 127 and rows 22 to 85 around (96, 54). Both probes
            // lie about 8 degrees from twelve o'clock, well within even the smallest sweep on
            // their own side.
            Pixels p = frame();
            // Just right of twelve o'clock is inside every clockwise sweep; just left of it only near 100 %.
            Color4B right = pixel(p, 99, 30), left = pixel(p, 92, 30);
            if (!reverse)
                EXPECT_EQ(right.r, 255) << percent;
            else
                EXPECT_EQ(left.r, 255) << "reversed " << percent;
            // Without this, the white left by one timer would hide a gap in the next.
            timer->remove_from_parent();
        }
    }
}

TEST_F(DrawingTest, AButtonWhosePressedPictureIsItsNormalOneDarkensWhilePressed) {
    Pixels px{16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)};
    ASSERT_TRUE(write_png("/tmp/wlqp-button-white.png", px));
    // The same pixels under a second path: the button must darken because both states name the
    // same picture, not because they look alike.
    ASSERT_TRUE(write_png("/tmp/wlqp-button-white-2.png", px));
    struct Case {
        const char* pressed;
        bool darkens;
    } cases[] = {{"/tmp/wlqp-button-white.png", true}, {"/tmp/wlqp-button-white-2.png", false}};
    for (const Case& c : cases) {
        auto button = Button::create("/tmp/wlqp-button-white.png", c.pressed);
        button->set_scale(40); // 640 design units: 64 window pixels
        button->set_position(960, 540);
        scene->add_child(button.get());
        EXPECT_EQ(pixel(frame(), 96, 54).r, 255) << c.pressed;
        // Touches are queued in window coordinates, so the design centre is converted first.
        Vec2 centre = Director::instance().view()->to_window({960, 540});
        Director::instance().queue_input({InputEvent::Kind::TouchBegan, centre, {}});
        // Queued input takes effect during a step, so the highlight is checked only after it.
        Director::instance().step();
        ASSERT_TRUE(button->highlighted());
        // One comparison serves both cases: red must fall below 255 exactly when darkening is
        // expected.
        EXPECT_EQ(pixel(frame(), 96, 54).r < 255, c.darkens) << c.pressed;
        Director::instance().queue_input({InputEvent::Kind::TouchEnded, centre, {}});
        Director::instance().step();
        EXPECT_EQ(pixel(frame(), 96, 54).r, 255) << c.pressed;
        button->remove_from_parent();
    }
}

// Where a picture is wholly opaque it is copied as it is; faded, or where it is clear, what lies under it shows.
TEST_F(DrawingTest, AnOpaquePictureHidesWhatIsUnderItUnlessFadedOrClear) {
    Pixels px{16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = px.rgba.data() + (static_cast<size_t>(y) * 16 + x) * 4;
            // The clear half is blue as well, with alpha 0, so blue would show there if alpha were
            // ignored.
            p[2] = 255;
            p[3] = x < 8 ? 255 : 0; // opaque blue on the left half, clear on the right
        }
    ASSERT_TRUE(write_png("/tmp/wlqp-opaque-half.png", px));
    auto under = DrawNode::create();
    under->draw_solid_rect({0, 0}, {1920, 1080}, {255, 0, 0, 255});
    scene->add_child(under.get());
    auto picture = ImageView::create("/tmp/wlqp-opaque-half.png");
    ASSERT_TRUE(picture);
    picture->set_scale(40); // 640 design units: 64 window pixels
    picture->set_position(960, 540);
    scene->add_child(picture.get());
    struct Case {
        std::uint8_t opacity;
        Color4B left, right; // window pixels 80 and 112 of row 54
    } cases[] = {{255, {0, 0, 255, 255}, {255, 0, 0, 255}}, {128, {127, 0, 128, 255}, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        picture->set_opacity(c.opacity);
        const Pixels p = frame();
        for (auto [x, want] : {std::pair{80, c.left}, std::pair{112, c.right}}) {
            const Color4B got = pixel(p, x, 54);
            // The unary plus turns the 8-bit opacity into an int, so a failure prints a number and
            // not a character.
            EXPECT_NEAR(got.r, want.r, 2) << +c.opacity << " at " << x;
            EXPECT_NEAR(got.g, want.g, 2) << +c.opacity << " at " << x;
            EXPECT_NEAR(got.b, want.b, 2) << +c.opacity << " at " << x;
        }
    }
}
