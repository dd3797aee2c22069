// Draws one baked layout to a PNG, as authored: for looking at a panel before the code that runs it exists.
//
//     wlqp-layout-preview --assets build/release/assets --layout RoomScene/SetLayer.csb --out set.png [--size 1280x720]
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/layout/loader.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"

// Builds one layout under the asset root, draws a single frame offscreen and writes it as a PNG.
// The asset root, renderer and design resolution are set up before the loader runs, and the built
// root then goes into a fresh scene for the director to draw. The exit code tells a caller how far
// it got.
int main(int argc, char** argv) {
    CLI::App app{"Draws a baked layout to a PNG"};
    std::string assets, layout, out, size = "1280x720";
    app.add_option("--assets", assets, "the baked asset root")->required();
    app.add_option("--layout", layout, "the layout's path below the asset root")->required();
    app.add_option("--out", out, "the PNG to write")->required();
    app.add_option("--size", size, "window size WIDTHxHEIGHT");
    CLI11_PARSE(app, argc, argv);
    int w = 1280, h = 720;
    // Both numbers must convert and be at least 64: "1280" yields one value and "32x720" is too
    // narrow, so each exits with 2 before any SDL setup.
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64) {
        std::fprintf(stderr, "--size %s: expected WIDTHxHEIGHT\n", size.c_str());
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    auto& d = engine::Director::instance();
    d.files().set_asset_root(assets);
    engine::OffscreenRenderer screen(w, h);
    if (!screen.ok()) {
        std::fprintf(stderr, "cannot make an offscreen renderer: %s\n", SDL_GetError());
        return 1;
    }
    engine::Size frame{static_cast<float>(w), static_cast<float>(h)};
    // The frame's aspect ratio picks the policy: 1600x720 gives about 2.22 and takes FixedHeight,
    // 1024x768 gives about 1.33 and takes FixedWidth.
    d.view()->set_design_resolution({1920, 1080},
                                    frame.width / frame.height >= 1.7777778f ? engine::ResolutionPolicy::FixedHeight
                                                                             : engine::ResolutionPolicy::FixedWidth);
    auto root = engine::layout::Loader::instance().create_node(layout);
    if (!root) {
        std::fprintf(stderr, "%s: cannot be built (see the log above)\n", layout.c_str());
        return 1;
    }
    auto scene = engine::Scene::create();
    // The visible size is read after the design resolution is set, and the root is resized before
    // do_layout so the layout pass works from that size.
    root->set_content_size(d.visible_size());
    root->do_layout();
    scene->add_child(root.get());
    d.run_with_scene(scene);
    d.draw(true);
    if (!engine::write_png(out, d.renderer()->read_frame())) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    // Missing assets don't stop the PNG from being written; they are listed afterwards and turn
    // the exit code into 3.
    for (auto& m : d.missing_assets()) std::fprintf(stderr, "missing asset: %s\n", m.c_str());
    return d.missing_assets().empty() ? 0 : 3;
}
