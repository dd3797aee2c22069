// A logic step of a busy scene, and a software-rendered frame of a table-sized picture load.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/actions/action.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/shade_pass.h"
#include "engine/scene/director.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "software_window.h"

namespace {

// Despite the name, the picture is not one flat colour: red and blue are constant, while green
// climbs from shade / 2 through 64 values and starts again, so a shade of 30 gives greens of 15 to
// 78. Every pixel is opaque. The texture comes from the director's renderer, so a window has to
// exist before this is called.
engine::RefPtr<engine::Texture> solid_texture(int w, int h, uint8_t shade) {
    engine::Pixels px{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (size_t i = 0; i < px.rgba.size(); i += 4) {
        px.rgba[i] = shade;
        px.rgba[i + 1] = static_cast<uint8_t>(shade / 2 + (i / 4) % 64);
        px.rgba[i + 2] = 90;
        px.rgba[i + 3] = 255;
    }
    return engine::Director::instance().renderer()->texture_from_pixels(px, "bench");
}

// A full-screen backdrop and 160 tiles of 80×110 design units, as a mahjong table shows them.
engine::RefPtr<engine::Scene> table_scene() {
    auto scene = engine::Scene::create();
    auto back = engine::ImageView::create();
    back->set_texture(solid_texture(1920, 1080, 30));
    back->set_anchor({0, 0});
    back->set_content_size({1920, 1080});
    scene->add_child(back.get());
    // All the tiles share this one texture, so the scene holds two pictures in total, not 161.
    auto tile = solid_texture(80, 110, 200);
    for (int i = 0; i < 160; ++i) {
        auto t = engine::ImageView::create();
        t->set_texture(tile);
        // Twenty columns 90 units apart and eight rows 120 apart leave 10 units between tiles. The
        // last one, i = 159, stands in column 19 and row 7, at (1770, 940).
        t->set_position(60 + static_cast<float>(i % 20) * 90, 100 + static_cast<float>(i / 20) * 120);
        scene->add_child(t.get());
    }
    return scene;
}

// The scene is built before the loop and never stepped inside it, so the figure is the cost of
// drawing alone.
void BM_SoftwareFrameBackdropAnd160Tiles(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    d.run_with_scene(table_scene());
    for (auto _ : state) d.draw(true); // the whole window, as after a scene change
}
BENCHMARK(BM_SoftwareFrameBackdropAnd160Tiles)->Unit(benchmark::kMillisecond);

// The lobby at rest but for its marquee: one line of text moving over a full-screen backdrop.
void BM_SoftwareFrameOneMovingTextOverBackdrop(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    auto scene = engine::Scene::create();
    auto back = engine::ImageView::create();
    back->set_texture(solid_texture(1920, 1080, 30));
    back->set_anchor({0, 0});
    back->set_content_size({1920, 1080});
    scene->add_child(back.get());
    auto line = engine::Text::create("欢迎来到望岚棋牌，祝您游戏愉快", 30);
    line->set_position(1400, 980);
    scene->add_child(line.get());
    d.run_with_scene(scene);
    // The first whole draw is done before the timing starts, so the loop times only the frames
    // that follow from moving the text.
    d.draw(true);
    float x = 1400;
    for (auto _ : state) {
        // The position changes in every iteration, so there is always something new to draw: 1398,
        // 1396 and so on down to 198, then back to 1400.
        x = x < 200 ? 1400 : x - 2;
        line->set_position_x(x);
        d.draw();
    }
    // Fewer frames than iterations means that some draws were skipped, which would make the
    // average look too cheap, so the run is reported as an error instead.
    if (d.take_stats().frames < static_cast<long>(state.iterations())) state.SkipWithError("a frame drew nothing");
}
BENCHMARK(BM_SoftwareFrameOneMovingTextOverBackdrop)->Unit(benchmark::kMillisecond);

// The lobby's marquee as it stands under an open dialog: text sliding through a clipped strip on a glass picture,
// under two full-window shades; with `paper`, a notice's opaque paper between them hides the middle of the strip.
engine::RefPtr<engine::Scene> marquee_scene(bool paper, engine::RefPtr<engine::Text>& line) {
    auto& d = engine::Director::instance();
    auto scene = engine::Scene::create();
    auto back = engine::ImageView::create();
    back->set_texture(solid_texture(1920, 1080, 30));
    back->set_anchor({0, 0});
    back->set_content_size({1920, 1080});
    scene->add_child(back.get());
    auto glass = engine::ImageView::create();
    glass->set_texture(solid_texture(64, 32, 120));
    glass->set_anchor({0, 0});
    glass->set_content_size({1730, 56});
    glass->set_position(96, 860);
    scene->add_child(glass.get());
    auto strip = engine::Node::create();
    strip->set_content_size({1580, 56});
    strip->set_position(180, 860);
    strip->set_clips_children(true);
    scene->add_child(strip.get());
    // The text is also handed back through `line`, because the callers move it before each draw.
    line = engine::Text::create("《健康游戏忠告》抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。", 30);
    line->set_anchor({0, 0});
    // The position is relative to the strip, which is 1580 wide: the text starts just past the
    // right edge, wholly clipped, and slides in from there.
    line->set_position(1580, 10);
    strip->add_child(line.get());
    for (uint8_t alpha : {102, 153}) {
        engine::Pixels px{16, 16, std::vector<uint8_t>(16 * 16 * 4, 0)};
        // Only every fourth byte, the alpha, is written; the colours stay zero, so the picture is
        // black at 102/255 (40%) in the first pass and 153/255 (60%) in the second.
        for (size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = alpha;
        auto shade = engine::ImageView::create();
        shade->set_texture(d.renderer()->texture_from_pixels(px, "shade"));
        shade->set_anchor({0, 0});
        shade->set_content_size({1920, 1080});
        scene->add_child(shade.get());
        // The paper is added right after the first shade, so it lies above that one and below the
        // second. It spans x 560 to 1360 and the strip 180 to 1760, which leaves 180 to 560 and
        // 1360 to 1760 of the strip in view.
        if (!paper || alpha != 102) continue;
        auto notice = engine::ImageView::create();
        notice->set_texture(solid_texture(200, 150, 220));
        notice->set_anchor({0, 0});
        notice->set_content_size({800, 860});
        notice->set_position(560, 110);
        scene->add_child(notice.get());
    }
    return scene;
}

void BM_SoftwareFrameMarqueeUnderTwoShades(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    engine::RefPtr<engine::Text> line;
    d.run_with_scene(marquee_scene(false, line));
    d.draw(true);
    float x = 1580;
    for (auto _ : state) {
        // The text runs well past the strip's left edge before it starts again: from 1580 in steps
        // of 3 the first value below -1000 is -1003, and the next iteration returns to 1580.
        x = x < -1000 ? 1580 : x - 3;
        line->set_position_x(x);
        d.draw();
    }
    if (d.take_stats().frames < static_cast<long>(state.iterations())) state.SkipWithError("a frame drew nothing");
}
BENCHMARK(BM_SoftwareFrameMarqueeUnderTwoShades)->Unit(benchmark::kMillisecond);

// The same under a notice: only the strip's ends beside the paper are drawn.
void BM_SoftwareFrameMarqueeUnderANoticePaper(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    engine::RefPtr<engine::Text> line;
    d.run_with_scene(marquee_scene(true, line));
    d.draw(true);
    float x = 1580;
    for (auto _ : state) {
        x = x < -1000 ? 1580 : x - 3;
        line->set_position_x(x);
        d.draw();
    }
}
BENCHMARK(BM_SoftwareFrameMarqueeUnderANoticePaper)->Unit(benchmark::kMillisecond);

// Two shades over the lobby's marquee strip at 1280×720 (1053×37 pixels), added up and applied in one pass: by
// multiply-and-add (range 0), or through their tables (range 1).
void BM_ShadePassOverTheMarqueeStrip(benchmark::State& state) {
    // Builds a shade from one 256-entry table per byte of a pixel. A colour byte v becomes v *
    // (255 - a) / 255, so 200 under a = 102 gives 120. The fourth byte either stays as it is or is
    // blended towards opaque, where 0 becomes 102 and 255 stays 255.
    auto blend = [](uint8_t a, bool kept_fourth) {
        engine::Shade::Table t{};
        for (int v = 0; v < 256; ++v)
            for (size_t b = 0; b < 4; ++b)
                t[b][static_cast<size_t>(v)] =
                    static_cast<uint8_t>(b == 3 && kept_fourth ? v : v * (255 - a) / 255 + (b == 3 ? a : 0));
        return engine::Shade::from_table(t);
    };
    engine::Shade first = blend(102, true), second = blend(153, true);
    // The flag has to be cleared on both shades before they join the sum below. The tables
    // themselves are the same in either case, so the two ranges compute the same darkening by
    // different routes.
    if (state.range(0) == 1) first.linear = second.linear = false;
    engine::ShadeSum sum;
    sum.then(first);
    // The shades are added in the order in which they lie on the screen. A colour byte of 255 goes
    // to 153 under the first and to 61 under the second.
    sum.then(second);
    constexpr int kW = 1280, kH = 720;
    std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13 + i / 4096);
    for (auto _ : state) {
        // The second argument is the length of a whole window row in bytes, 5120, not of the
        // strip's row, since the strip is a rectangle inside the full picture.
        sum.apply(pixels.data(), kW * 4, {120, 108, 1053, 37});
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_ShadePassOverTheMarqueeStrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Recording a frame of a lobby-sized tree (12 panels of 24 pictures) in which one picture moved: every node visited
// (range 0), or the unchanged panels put in from the last recording (range 1).
void BM_RecordFrameWithOneMovedPicture(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    engine::Renderer& real = *d.renderer();
    real.set_view_mapping(720.0f / 1080, 0, 0, 1080);
    auto scene = engine::Scene::create();
    auto picture = solid_texture(80, 60, 120);
    engine::ImageView* moving = nullptr;
    for (int p = 0; p < 12; ++p) {
        auto panel = engine::Node::create();
        // Four columns and three rows of panels fill the 1920 by 1080 design area. Inside a panel
        // six pictures in a row, 80 apart, take up its width of 480.
        panel->set_position(static_cast<float>(p % 4) * 480, static_cast<float>(p / 4) * 360);
        for (int i = 0; i < 24; ++i) {
            auto v = engine::ImageView::create();
            v->set_texture(picture);
            v->set_position(40 + static_cast<float>(i % 6) * 80, 40 + static_cast<float>(i / 6) * 80);
            panel->add_child(v.get());
            // After the loops this points at the last picture of the last panel, so eleven panels
            // stay unchanged from frame to frame. It is a plain pointer: the tree under `scene`
            // keeps the picture alive.
            moving = v.get();
        }
        scene->add_child(panel.get());
    }
    const bool replay = state.range(0) == 1;
    const engine::PixelRect screen{0, 0, 1280, 720};
    std::vector<engine::NodeMark> last;
    uint64_t recording = 0;
    float x = 0;
    for (auto _ : state) {
        x = x > 400 ? 0 : x + 3;
        moving->set_position_x(x);
        // With replay on, recordings are numbered from 1 upwards; without it every recorder gets
        // 0.
        engine::FrameRecorder recorder(real, screen, last.size(), replay ? ++recording : 0);
        // The first recording has no predecessor and visits the whole tree. Each later one gets
        // the marks of the recording just before it together with that recording's number, so
        // `last` and `recording` must advance in step.
        if (replay && recording > 1) recorder.replay_from(last, recording - 1);
        scene->visit(recorder, engine::Affine{}, 1.0f);
        // The marks are taken only after the visit has filled them, and they replace the old ones
        // once the replay no longer needs those.
        last = recorder.take_marks();
    }
    // Both ranges must end with 288 marks, one for each picture. A replay that lost one panel
    // would end with 264 and be reported rather than pass as a fast run.
    if (last.size() != 12 * 24) state.SkipWithError("a picture was not recorded");
}
BENCHMARK(BM_RecordFrameWithOneMovedPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StepWithTimersAndActions(benchmark::State& state) {
    bench_support::SoftwareWindow w;
    auto& d = engine::Director::instance();
    auto scene = table_scene();
    d.run_with_scene(scene);
    int ticks = 0;
    // The backdrop and each of the 160 tiles get a timer of 10 ms and an endless action that moves
    // them 10 units right in half a second and back in the next.
    for (auto& child : scene->children()) {
        // The callbacks hold `ticks` by reference, so it has to outlive every step that can fire
        // them.
        child->schedule([&ticks](float) { ++ticks; }, 0.01f, "tick");
        child->run_action(engine::Repeat::forever(
            engine::Sequence::create({engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.5f, {-10, 0})})));
    }
    for (auto _ : state) d.step();
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_StepWithTimersAndActions)->Unit(benchmark::kMicrosecond);

} // namespace
