#pragma once
// A hidden window drawn by SDL's software renderer, with the engine's director set up on it at the design
// resolution of 1920 x 1080, for benchmarks that build and draw scenes. One per benchmark run; it resets the
// director when it goes.
#include <SDL.h>

#include <memory>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"

namespace bench_support {

struct SoftwareWindowOptions {
    int width = 1280;
    int height = 720;
    const char* asset_root = nullptr; // with its trailing slash; none leaves the director's
    bool manual_clock = false;        // the clock stands at 0 until the benchmark moves it
};

class SoftwareWindow {
public:
    explicit SoftwareWindow(const SoftwareWindowOptions& options = {}) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO);
        window_ = SDL_CreateWindow("bench", 0, 0, options.width, options.height, SDL_WINDOW_HIDDEN);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        auto& d = engine::Director::instance();
        d.reset();
        if (options.asset_root) d.files().set_asset_root(options.asset_root);
        d.set_renderer(engine::SdlRenderer::create(renderer_));
        d.set_view(std::make_unique<engine::View>(
            "bench", engine::Size{static_cast<float>(options.width), static_cast<float>(options.height)}));
        d.view()->set_design_resolution({1920, 1080}, engine::ResolutionPolicy::FixedHeight);
        if (options.manual_clock) d.clock().set_manual(0);
    }
    ~SoftwareWindow() {
        engine::Director::instance().reset();
        engine::Director::instance().set_renderer(nullptr);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
    }
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace bench_support
