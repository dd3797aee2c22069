// Pictures turned by quarter turns, mirrored and scaled, drawn by the software renderer: each pixel where it belongs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBackground{0, 0, 0, 255};
constexpr int kScreen = 64;

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

/// A picture drawn with one letter a pixel, rows top first: 'r' red, 'b' blue.
Pixels picture_of(const std::vector<std::string>& rows) {
    Pixels px{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows)
        for (char ch : row) {
            const Color4B c = ch == 'r' ? kRed : kBlue;
            px.rgba.insert(px.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return px;
}

// A red L along the left and bottom edges of a blue picture 6 wide and 4 high: each turn and mirror of it differs.
const std::vector<std::string> kL = {"rbbbbb", "rbbbbb", "rbbbbb", "rrrrrr"};

int distance(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

char nearest_letter(Color4B c) {
    const int red = distance(c, kRed), blue = distance(c, kBlue), none = distance(c, kBackground);
    return red < blue && red < none ? 'r' : blue < none ? 'b' : '.';
}

class TurnedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(kScreen, kScreen);
        ASSERT_TRUE(screen->ok());
        // One design unit a pixel, so that a picture's pixel is a window pixel.
        Director::instance().view()->set_design_resolution({kScreen, kScreen}, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        Director::instance().run_with_scene(scene);
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }
    /// The picture centred on the screen, under a holder that is turned too.
    RefPtr<ImageView> show(const Pixels& pixels, float holder_turn, float turn, float scale_x, float scale_y) {
        auto holder = Node::create();
        holder->set_position(kScreen / 2.0f, kScreen / 2.0f);
        holder->set_rotation(holder_turn);
        scene->add_child(holder.get());
        auto view = ImageView::create();
        view->set_texture(Director::instance().renderer()->texture_from_pixels(pixels, "turned"));
        view->set_rotation(turn);
        view->set_scale(scale_x, scale_y);
        holder->add_child(view.get());
        return view;
    }
    Pixels frame() {
        Director::instance().draw(true);
        return Director::instance().renderer()->read_frame();
    }
    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
};

} // namespace

TEST_F(TurnedPictureTest, QuarterTurnsAndMirrorsLandOnTheirPixels) {
    struct Case {
        const char* what;
        float holder_turn, turn, scale_x, scale_y;
        std::vector<std::string> expected; // one letter a block of block_w × block_h window pixels
        int block_w = 1, block_h = 1;
    } cases[] = {
        {"upright", 0, 0, 1, 1, kL},
        {"a quarter turn", 0, 90, 1, 1, {"rrrr", "rbbb", "rbbb", "rbbb", "rbbb", "rbbb"}},
        {"a half turn", 0, 180, 1, 1, {"rrrrrr", "bbbbbr", "bbbbbr", "bbbbbr"}},
        {"three quarters", 0, 270, 1, 1, {"bbbr", "bbbr", "bbbr", "bbbr", "bbbr", "rrrr"}},
        {"a quarter back", 0, -90, 1, 1, {"bbbr", "bbbr", "bbbr", "bbbr", "bbbr", "rrrr"}},
        {"two eighths", 45, 45, 1, 1, {"rrrr", "rbbb", "rbbb", "rbbb", "rbbb", "rbbb"}},
        {"mirrored", 0, 0, -1, 1, {"bbbbbr", "bbbbbr", "bbbbbr", "rrrrrr"}},
        {"mirrored, a quarter turn", 0, 90, -1, 1, {"rbbb", "rbbb", "rbbb", "rbbb", "rbbb", "rrrr"}},
        {"upside down, a quarter turn", 0, 90, 1, -1, {"rrrr", "bbbr", "bbbr", "bbbr", "bbbr", "bbbr"}},
        {"mirrored, three quarters", 0, 270, -1, 1, {"rrrr", "bbbr", "bbbr", "bbbr", "bbbr", "bbbr"}},
        {"stretched, a quarter turn", 0, 90, 3, 5, {"rrrr", "rbbb", "rbbb", "rbbb", "rbbb", "rbbb"}, 5, 3},
    };
    for (const Case& c : cases) {
        scene->remove_all_children();
        show(picture_of(kL), c.holder_turn, c.turn, c.scale_x, c.scale_y);
        const Pixels p = frame();
        ASSERT_EQ(p.width, kScreen);
        const int w = static_cast<int>(c.expected[0].size()) * c.block_w;
        const int h = static_cast<int>(c.expected.size()) * c.block_h;
        const int x0 = (kScreen - w) / 2, y0 = (kScreen - h) / 2;
        const bool exact = c.block_w == 1 && c.block_h == 1;
        int wrong = 0;
        for (int y = 0; y < kScreen; ++y)
            for (int x = 0; x < kScreen; ++x) {
                const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
                const char want = inside ? c.expected[(y - y0) / c.block_h][(x - x0) / c.block_w] : '.';
                // A stretched picture is blended between its pixels: only the middle of each block is its own.
                const bool middle = (x - x0) % c.block_w == c.block_w / 2 && (y - y0) % c.block_h == c.block_h / 2;
                if (inside && !exact && !middle) continue;
                const Color4B got = pixel(p, x, y);
                const bool right = exact || !inside ? got == (want == 'r'   ? kRed
                                                              : want == 'b' ? kBlue
                                                                            : kBackground)
                                                    : nearest_letter(got) == want;
                if (!right && ++wrong <= 3)
                    ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " wants " << want << ", has "
                                  << int{got.r} << "," << int{got.g} << "," << int{got.b};
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(TurnedPictureTest, ATurnedPictureKeepsItsTintAndOpacity) {
    auto view = show(picture_of(kL), 0, 90, 1, 1);
    view->set_color({255, 255, 0});
    view->set_opacity(128);
    const Pixels p = frame();
    // Turned a quarter, the L's long arm is the left column and its short arm the top row.
    const Color4B arm = pixel(p, 30, 29), inside = pixel(p, 32, 32);
    EXPECT_NEAR(arm.r, 128, 2);
    EXPECT_EQ(arm.b, 0);
    EXPECT_EQ(inside.b, 0); // blue taken out by the tint
    EXPECT_EQ(pixel(p, 34, 32), kBackground);
}

TEST_F(TurnedPictureTest, AnEighthTurnIsDrawnTurned) {
    std::vector<std::string> square(20, std::string(20, 'r'));
    show(picture_of(square), 0, 45, 1, 1);
    const Pixels p = frame();
    // Turned by 45°, the square's corners reach 14 pixels out along the axes and its sides cut off the corners of
    // the upright square's place.
    EXPECT_EQ(nearest_letter(pixel(p, 32, 32)), 'r');
    EXPECT_EQ(nearest_letter(pixel(p, 44, 32)), 'r');
    EXPECT_EQ(nearest_letter(pixel(p, 32, 20)), 'r');
    EXPECT_EQ(nearest_letter(pixel(p, 41, 23)), '.');
    EXPECT_EQ(nearest_letter(pixel(p, 23, 41)), '.');
}
