// Frames that repaint only what changed: the window keeps every other pixel of the last frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/frame_damage.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/color_layer.h"
#include "engine/ui/image_view.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 180; // a sixth of the design size: design (x, y) is pixel (x/6, 180 - y/6)
const Color4B kScribble{255, 0, 255, 255};

Color4B pixel(const Pixels& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

/// Window pixels of a design box.
PixelRect window_box(Rect design) {
    int x0 = static_cast<int>(design.min_x() / 6), x1 = static_cast<int>(design.max_x() / 6);
    int y0 = kHeight - static_cast<int>(design.max_y() / 6), y1 = kHeight - static_cast<int>(design.min_y() / 6);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const PixelRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// A backdrop stretched from a small picture of many shades (a scaled copy, as the lobby's backdrop is), a panel
// with a marker on it, and the marker alone.
class PartialFrameTest : public ::testing::Test {
protected:
    static constexpr Rect kMarkerAt{{600, 420}, {240, 180}};
    static constexpr Rect kFar{{1500, 60}, {300, 240}}; // far from every change below

    void SetUp() override {
        Director::instance().reset();
        screen = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
        ASSERT_TRUE(screen->ok());
        scene = Scene::create();
        Pixels px{64, 36, std::vector<uint8_t>(64 * 36 * 4)};
        for (int i = 0; i < 64 * 36; ++i) {
            px.rgba[i * 4] = static_cast<uint8_t>(i % 64 * 4);
            px.rgba[i * 4 + 1] = static_cast<uint8_t>(i / 64 * 7);
            px.rgba[i * 4 + 2] = static_cast<uint8_t>((i * 37) % 256);
            px.rgba[i * 4 + 3] = 255;
        }
        auto back = ImageView::create();
        back->set_texture(Director::instance().renderer()->texture_from_pixels(px, "shades"));
        back->set_anchor({0, 0});
        back->set_content_size({1920, 1080});
        scene->add_child(back.get());
        panel = ColorLayer::create({20, 120, 60, 200}, {900, 600});
        panel->set_position(300, 240);
        scene->add_child(panel.get());
        marker = ColorLayer::create({250, 220, 30, 255}, kMarkerAt.size);
        marker->set_position(kMarkerAt.origin.x - 300, kMarkerAt.origin.y - 240);
        panel->add_child(marker.get());
        Director::instance().run_with_scene(scene);
        Director::instance().draw(true);
    }
    void TearDown() override {
        scene.reset();
        screen.reset();
    }

    /// Paints the whole window in one colour behind the director's back.
    void scribble() {
        Renderer* r = Director::instance().renderer();
        r->fill_rect(Affine{}, {{0, 0}, {1920, 1080}}, kScribble);
        r->end_frame();
    }
    /// The frame the director draws now, and the same scene drawn whole.
    std::pair<Pixels, Pixels> partial_and_full() {
        auto& d = Director::instance();
        d.draw();
        Pixels partial = d.renderer()->read_frame();
        d.draw(true);
        return {partial, d.renderer()->read_frame()};
    }
    /// Every pixel is either untouched (scribbled) or what a whole repaint draws; `repainted` must be repainted
    /// and `kept` untouched.
    void expect_repainted(const Pixels& partial, const Pixels& full, const PixelRect& repainted,
                          const PixelRect& kept) {
        ASSERT_EQ(partial.width, kWidth);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color4B got = pixel(partial, x, y);
                bool ok = same(got, pixel(full, x, y)) || same(got, kScribble);
                if (inside(repainted, x, y)) ok = same(got, pixel(full, x, y));
                if (inside(kept, x, y)) ok = same(got, kScribble);
                if (!ok && ++wrong <= 3) {
                    Color4B want = pixel(full, x, y);
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(got.r) << "," << int(got.g) << ","
                                  << int(got.b) << " instead of " << int(want.r) << "," << int(want.g) << ","
                                  << int(want.b);
                }
            }
        EXPECT_EQ(wrong, 0);
    }

public:
    std::unique_ptr<OffscreenRenderer> screen;
    RefPtr<Scene> scene;
    RefPtr<ColorLayer> panel, marker;
};

struct Change {
    std::string what;
    std::function<void(PartialFrameTest&)> apply;
    Rect repainted; // design units
    bool repaints_all = false;
};

class PartialFrameChange : public PartialFrameTest, public ::testing::WithParamInterface<Change> {};

} // namespace

TEST_P(PartialFrameChange, RepaintsOnlyTheOldAndNewBoxes) {
    scribble();
    GetParam().apply(*this);
    auto [partial, full] = partial_and_full();
    expect_repainted(
        partial, full, window_box(GetParam().repainted), GetParam().repaints_all ? PixelRect{} : window_box(kFar));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartialFrameChange,
    ::testing::Values(
        Change{"Moved",
               [](PartialFrameTest& t) { t.marker->set_position_x(t.marker->position().x + 120); },
               {{600, 420}, {360, 180}}},
        Change{"Hidden", [](PartialFrameTest& t) { t.marker->set_visible(false); }, {{600, 420}, {240, 180}}},
        Change{"Removed", [](PartialFrameTest& t) { t.marker->remove_from_parent(); }, {{600, 420}, {240, 180}}},
        Change{"Recoloured",
               [](PartialFrameTest& t) {
                   t.marker->set_fill({10, 10, 240, 255});
               },
               {{600, 420}, {240, 180}}},
        Change{"ParentFaded", [](PartialFrameTest& t) { t.panel->set_opacity(90); }, {{300, 240}, {900, 600}}},
        Change{"PanelSentBehindTheBackdrop",
               [](PartialFrameTest& t) { t.panel->set_local_z(-1); },
               {{0, 0}, {1920, 1080}},
               true}),
    [](const auto& info) { return info.param.what; });

TEST_F(PartialFrameTest, NothingChangedDrawsNothing) {
    scribble();
    auto& d = Director::instance();
    d.take_stats();
    d.mark_dirty();
    d.draw();
    EXPECT_EQ(d.take_stats().frames, 0);
    Pixels p = d.renderer()->read_frame();
    EXPECT_TRUE(same(pixel(p, 0, 0), kScribble));
    EXPECT_TRUE(same(pixel(p, kWidth / 2, kHeight / 2), kScribble));
}

TEST_F(PartialFrameTest, ASceneChangeRepaintsAll) {
    auto& d = Director::instance();
    auto next = Scene::create();
    auto small = ColorLayer::create({200, 30, 30, 255}, {100, 100});
    next->add_child(small.get());
    d.replace_scene(next);
    d.step();
    scribble();
    auto [partial, full] = partial_and_full();
    expect_repainted(partial, full, {0, 0, kWidth, kHeight}, {});
}

TEST_F(PartialFrameTest, AResizeRepaintsAll) {
    auto& d = Director::instance();
    scribble();
    d.queue_input({.kind = InputEvent::Kind::Resize, .point = {kWidth, kHeight}});
    d.step();
    auto [partial, full] = partial_and_full();
    expect_repainted(partial, full, {0, 0, kWidth, kHeight}, {});
}

TEST_F(PartialFrameTest, ALargeChangeRepaintsAll) {
    scribble();
    panel->set_content_size({1900, 1000});
    auto [partial, full] = partial_and_full();
    expect_repainted(partial, full, {0, 0, kWidth, kHeight}, {});
}

TEST_F(PartialFrameTest, AFrameKeptInATextureOfItsOwnShowsWhatAWholeRepaintShows) {
    auto& d = Director::instance();
    auto* sdl = dynamic_cast<SdlRenderer*>(d.renderer());
    ASSERT_NE(sdl, nullptr);
    sdl->set_frame_in_texture(true);
    d.draw(true);
    for (int i = 0; i < 4; ++i) {
        marker->set_position_x(marker->position().x + 90);
        auto [partial, full] = partial_and_full();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        EXPECT_TRUE(partial.rgba == full.rgba) << "move " << i;
    }
}

// A marker going to and fro under a shade repaints the same area each frame: from the third such frame on, the
// backdrop and panel under it are put back from the kept pixels, and every frame still shows what a whole repaint
// shows, also after a layer under the marker changed.
TEST_F(PartialFrameTest, AChangeUnderShadesRepeatedInPlaceShowsWhatAWholeRepaintShows) {
    auto& d = Director::instance();
    auto shade = ColorLayer::create({0, 0, 0, 102}, {1920, 1080});
    scene->add_child(shade.get());
    const float here = marker->position().x, there = here + 90;
    auto whole_at = [&](float x, Color4B panel_fill) {
        marker->set_position_x(x);
        panel->set_fill(panel_fill);
        d.draw(true);
        return d.renderer()->read_frame();
    };
    const Color4B green{20, 120, 60, 200}, blue{20, 60, 160, 200};
    const Pixels want[2][2] = {{whole_at(here, green), whole_at(there, green)},
                               {whole_at(here, blue), whole_at(there, blue)}};
    panel->set_fill(green);
    marker->set_position_x(here);
    d.draw(true);
    d.take_stats();
    for (int i = 0; i < 10; ++i) {
        const int colour = i < 5 ? 0 : 1;
        if (i == 5) panel->set_fill(blue);
        marker->set_position_x(i % 2 ? here : there);
        d.draw();
        const Pixels got = d.renderer()->read_frame();
        const Pixels& full = want[colour][i % 2 ? 0 : 1];
        ASSERT_EQ(got.rgba.size(), full.rgba.size());
        EXPECT_TRUE(got.rgba == full.rgba) << "frame " << i;
    }
    // Frame 1 keeps the pixels under the marker and 2 to 4 put them back; frame 5 (the panel recoloured) repaints
    // another area, 6 draws the layers under the marker again, 7 keeps them and 8 and 9 put them back.
    EXPECT_EQ(d.take_stats().kept_areas_restored, 5);
}

// A bar sliding through a clipped strip under shades (the lobby's marquee): its area moves each frame, the kept
// pixels of the strip's layers under it are put back all the same, and each frame shows what a whole repaint shows.
class SlidingBarTest : public PartialFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SlidingBarTest, ABarSlidingThroughAClippedStripPutsBackTheLayersUnderIt) {
    auto& d = Director::instance();
    if (GetParam()) {
        auto* sdl = dynamic_cast<SdlRenderer*>(d.renderer());
        ASSERT_NE(sdl, nullptr);
        sdl->set_frame_in_texture(true);
    }
    auto strip = Node::create();
    strip->set_content_size({1200, 120});
    strip->set_position(360, 600);
    strip->set_clips_children(true);
    panel->add_child(strip.get());
    auto bar = ColorLayer::create({240, 240, 250, 230}, {240, 60});
    bar->set_position(1000, 30);
    strip->add_child(bar.get());
    // Two shade pictures (of one colour each, drawn as fills and added up over the strip) and a shade layer.
    for (Color4B c : {Color4B{0, 0, 0, 102}, Color4B{30, 0, 60, 153}}) {
        Pixels px{16, 16, {}};
        for (int i = 0; i < 16 * 16; ++i) px.rgba.insert(px.rgba.end(), {c.r, c.g, c.b, c.a});
        auto picture = ImageView::create();
        picture->set_texture(d.renderer()->texture_from_pixels(px, "shade"));
        picture->set_anchor({0, 0});
        picture->set_content_size({1920, 1080});
        scene->add_child(picture.get());
    }
    auto shade = ColorLayer::create({0, 0, 0, 102}, {1920, 1080});
    scene->add_child(shade.get());
    d.draw(true);
    for (int i = 0; i < 2; ++i) { // the second frame over the same layers keeps them
        bar->set_position_x(bar->position().x - 36);
        d.draw();
    }
    d.take_stats();
    for (int i = 0; i < 24; ++i) {
        bar->set_position_x(bar->position().x - 36);
        auto [partial, full] = partial_and_full();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        EXPECT_TRUE(partial.rgba == full.rgba) << "frame " << i;
    }
    EXPECT_EQ(d.take_stats().kept_areas_restored, 24);
}

// The lobby's marquee under a notice: a shade, a half-clear paper over a part of the strip, a second shade. The
// shades are added up where no paper lies and applied in turn where it does; each frame shows what a whole
// repaint shows.
TEST_F(PartialFrameTest, ABarSlidingUnderAPaperBetweenTwoShadesShowsWhatAWholeRepaintShows) {
    auto& d = Director::instance();
    auto strip = Node::create();
    strip->set_content_size({1200, 120});
    strip->set_position(360, 600);
    strip->set_clips_children(true);
    panel->add_child(strip.get());
    auto bar = ColorLayer::create({240, 240, 250, 230}, {240, 60});
    bar->set_position(1000, 30);
    strip->add_child(bar.get());
    auto picture_of = [&](int w, int h, auto colour_at) {
        Pixels px{w, h, {}};
        for (int i = 0; i < w * h; ++i) {
            const Color4B c = colour_at(i % w, i / w);
            px.rgba.insert(px.rgba.end(), {c.r, c.g, c.b, c.a});
        }
        auto image = ImageView::create();
        image->set_texture(d.renderer()->texture_from_pixels(px, "layer"));
        image->set_anchor({0, 0});
        return image;
    };
    auto first_shade = picture_of(16, 16, [](int, int) { return Color4B{0, 0, 0, 102}; });
    first_shade->set_content_size({1920, 1080});
    scene->add_child(first_shade.get());
    auto paper = picture_of(100, 40, [](int x, int y) {
        return Color4B{
            static_cast<uint8_t>(200 + x % 50), static_cast<uint8_t>(180 - y), 90, static_cast<uint8_t>(120 + x)};
    });
    paper->set_content_size({600, 240}); // drawn at its own pixels: over the middle of the strip and above it
    paper->set_position(840, 780);
    scene->add_child(paper.get());
    auto second_shade = picture_of(16, 16, [](int, int) { return Color4B{30, 0, 60, 153}; });
    second_shade->set_content_size({1920, 1080});
    scene->add_child(second_shade.get());
    d.draw(true);
    for (int i = 0; i < 20; ++i) {
        bar->set_position_x(bar->position().x - 48);
        auto [partial, full] = partial_and_full();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        EXPECT_TRUE(partial.rgba == full.rgba) << "frame " << i;
    }
}

// The lobby's marquee under a notice whose paper is a nine-slice: clear rounded corners and rim, an opaque middle
// that hides most of the strip. A bar sliding through the strip repaints only what the paper does not hide, and
// each frame shows what a whole repaint shows, with the paper opaque or half clear; while the bar runs wholly
// under an opaque paper nothing is drawn at all.
struct Paper {
    const char* what;
    uint8_t middle_alpha;
};

class MarqueeUnderAPaperTest : public PartialFrameTest, public ::testing::WithParamInterface<Paper> {};

TEST_P(MarqueeUnderAPaperTest, ShowsWhatAWholeRepaintShowsAndLeavesOutWhatThePaperHides) {
    auto& d = Director::instance();
    auto* sdl = dynamic_cast<SdlRenderer*>(d.renderer());
    ASSERT_NE(sdl, nullptr);
    auto strip = Node::create();
    strip->set_content_size({1200, 120});
    strip->set_position(60, 360); // x 360..1560, y 600..720
    strip->set_clips_children(true);
    panel->add_child(strip.get());
    auto text = ColorLayer::create({240, 240, 250, 230}, {240, 60});
    text->set_position(1100, 30);
    strip->add_child(text.get());
    auto shade = ColorLayer::create({0, 0, 0, 102}, {1920, 1080});
    scene->add_child(shade.get());
    // 40 x 40 pixels: an 8 pixel rim, clear at the corners and half clear along the edges.
    const uint8_t middle = GetParam().middle_alpha;
    Pixels px{40, 40, {}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool rim_x = x < 8 || x >= 32, rim_y = y < 8 || y >= 32;
            const uint8_t a = rim_x && rim_y ? 0 : (rim_x || rim_y ? 140 : middle);
            px.rgba.insert(px.rgba.end(), {static_cast<uint8_t>(180 + x), static_cast<uint8_t>(150 + y), 90, a});
        }
    auto paper = ImageView::create();
    paper->set_texture(d.renderer()->texture_from_pixels(px, "paper"));
    paper->set_slice({8, 8, 8, 8});
    paper->set_anchor({0, 0});
    paper->set_content_size({900, 420});
    paper->set_position(600, 540); // x 600..1500, y 540..960: over the middle of the strip, all its height
    scene->add_child(paper.get());
    auto cover_shade = ColorLayer::create({30, 0, 60, 80}, {1920, 1080});
    scene->add_child(cover_shade.get());
    d.draw(true);
    // Within the paper's rim and the half source pixel by which the middle's edges may blend with it.
    const PixelRect paper_middle = window_box({{672, 600}, {756, 300}});
    bool any_frame_under = false;
    for (int i = 0; i < 30; ++i) {
        text->set_position_x(text->position().x - 42);
        d.take_stats();
        d.draw();
        const long frames = d.take_stats().frames;
        const Pixels partial = d.renderer()->read_frame();
        if (frames > 0 && middle == 255) {
            for (const PixelRect& shown : sdl->last_presented_parts())
                EXPECT_FALSE(shown.intersects(paper_middle)) << "frame " << i;
        }
        // The text's last and new places wholly under the paper's middle.
        const float x = 360 + text->position().x;
        if (x >= 672 && x + 240 + 42 <= 1428) {
            any_frame_under = true;
            if (middle == 255) {
                EXPECT_EQ(frames, 0) << "frame " << i;
            }
        }
        d.draw(true);
        const Pixels full = d.renderer()->read_frame();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        EXPECT_TRUE(partial.rgba == full.rgba) << "frame " << i;
    }
    EXPECT_TRUE(any_frame_under);
}

INSTANTIATE_TEST_SUITE_P(Papers, MarqueeUnderAPaperTest,
                         ::testing::Values(Paper{"Opaque", 255}, Paper{"HalfClear", 200}),
                         [](const auto& info) { return std::string(info.param.what); });

// A turned picture over a shade, both over a moving marker: the shade lies under the picture in every frame.
TEST_F(PartialFrameTest, ATurnedPictureOverAShadeShowsWhatAWholeRepaintShows) {
    auto& d = Director::instance();
    Pixels shade_px{16, 16, {}};
    for (int i = 0; i < 16 * 16; ++i) shade_px.rgba.insert(shade_px.rgba.end(), {0, 0, 0, 153});
    auto shade = ImageView::create();
    shade->set_texture(d.renderer()->texture_from_pixels(shade_px, "shade"));
    shade->set_anchor({0, 0});
    shade->set_content_size({1920, 1080});
    scene->add_child(shade.get());
    Pixels card_px{32, 32, {}};
    for (int i = 0; i < 32 * 32; ++i)
        card_px.rgba.insert(card_px.rgba.end(), {230, static_cast<uint8_t>(i % 32 * 8), 40, 255});
    auto card = ImageView::create();
    card->set_texture(d.renderer()->texture_from_pixels(card_px, "card"));
    card->set_content_size({300, 300});
    card->set_position(720, 510);
    card->set_rotation(20);
    scene->add_child(card.get());
    d.draw(true);
    for (int i = 0; i < 6; ++i) {
        marker->set_position_x(marker->position().x + (i % 2 ? -60 : 60));
        auto [partial, full] = partial_and_full();
        ASSERT_EQ(partial.rgba.size(), full.rgba.size());
        EXPECT_TRUE(partial.rgba == full.rgba) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, SlidingBarTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InATextureOfItsOwn" : "OnTheWindow"; });

TEST(FrameDamage, ComparesMarksNodeByNode) {
    int a = 0, b = 0, c = 0;
    const std::vector<NodeMark> before{{&a, {0, 0, 10, 10}, 1}, {&b, {50, 50, 10, 10}, 2}};
    struct Case {
        const char* what;
        std::vector<NodeMark> after;
        FrameDamage expected;
    };
    const Case cases[] = {
        {"unchanged", before, {false, {}}},
        {"moved", {{&a, {0, 0, 10, 10}, 1}, {&b, {55, 50, 10, 10}, 2}}, {false, {50, 50, 15, 10}}},
        {"redrawn in place", {{&a, {0, 0, 10, 10}, 7}, {&b, {50, 50, 10, 10}, 2}}, {false, {0, 0, 10, 10}}},
        {"gone", {{&b, {50, 50, 10, 10}, 2}}, {false, {0, 0, 10, 10}}},
        {"new", {{&a, {0, 0, 10, 10}, 1}, {&b, {50, 50, 10, 10}, 2}, {&c, {20, 20, 5, 5}, 3}}, {false, {20, 20, 5, 5}}},
        {"reordered", {{&b, {50, 50, 10, 10}, 2}, {&a, {0, 0, 10, 10}, 1}}, {true, {}}},
        {"new between",
         {{&a, {0, 0, 10, 10}, 1}, {&c, {20, 20, 5, 5}, 3}, {&b, {50, 50, 10, 10}, 2}},
         {false, {20, 20, 5, 5}}},
        {"first gone, new last", {{&b, {50, 50, 10, 10}, 2}, {&c, {20, 20, 5, 5}, 3}}, {false, {0, 0, 25, 25}}},
    };
    for (const Case& k : cases) {
        FrameDamage got = compare_frames(before, k.after);
        EXPECT_EQ(got.everything, k.expected.everything) << k.what;
        if (!k.expected.everything) {
            EXPECT_EQ(got.area, k.expected.area) << k.what;
        }
    }
}

TEST(FrameDamage, LeavesOutWhatAnUnchangedCoverHidesAboveTheChange) {
    int a = 0, b = 0, c = 0, d = 0;
    const PixelRect area{0, 0, 100, 20};
    // a: the changed bar; b: a paper over its middle, opaque there; c: a shade over everything.
    const std::vector<NodeMark> before{
        {&a, {0, 0, 60, 20}, 1}, {&b, {30, 0, 40, 40}, 2, {}, {30, 0, 40, 40}}, {&c, {0, 0, 200, 200}, 3}};
    auto with = [&](std::vector<NodeMark> marks, auto change) {
        change(marks);
        return marks;
    };
    struct Case {
        const char* what;
        std::vector<NodeMark> before, after;
        size_t most;
        std::vector<PixelRect> parts;
    };
    const Case cases[] = {
        {"beside the cover",
         before,
         with(before, [](auto& m) { m[0].fingerprint = 9; }),
         4,
         {{0, 0, 30, 20}, {70, 0, 30, 20}}},
        {"the cover changed",
         before,
         with(before, [](auto& m) { m[0].fingerprint = m[1].fingerprint = 9; }),
         4,
         {area}},
        {"the change above the cover", before, with(before, [](auto& m) { m[2].fingerprint = 9; }), 4, {area}},
        {"a mark above the cover vanished",
         with(before,
              [&](auto& m) {
                  m.push_back({&d, {40, 5, 5, 5}, 4});
              }),
         with(before, [](auto& m) { m[0].fingerprint = 9; }),
         4,
         {area}},
        {"a mark under the cover vanished",
         with(before,
              [&](auto& m) {
                  m.insert(m.begin(), {&d, {40, 5, 5, 5}, 4});
              }),
         with(before, [](auto& m) { m[0].fingerprint = 9; }),
         4,
         {{0, 0, 30, 20}, {70, 0, 30, 20}}},
        {"too many parts", before, with(before, [](auto& m) { m[0].fingerprint = 9; }), 1, {area}},
        {"all hidden",
         before,
         with(before,
              [](auto& m) {
                  m[0].fingerprint = 9;
                  m[1].cover = {0, 0, 100, 40};
              }),
         4,
         {}},
    };
    (void)b;
    (void)c;
    for (const Case& k : cases) {
        std::vector<NodeMark> old = k.before;
        if (std::string(k.what) == "all hidden") old[1].cover = {0, 0, 100, 40};
        EXPECT_EQ(visible_parts(old, k.after, area, k.most), k.parts) << k.what;
    }
}
