/*
 * Starts SDL video if needed, makes a hidden window and its software renderer, then hands both a
 * renderer and a view to the director; an SDL step that fails ends this early, with ok() false.
 */
#include "engine/render/sdl_offscreen.h"

#include <SDL.h>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL reads this when video starts; a driver already set is kept.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    }
    window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) return;
    renderer_ = SDL_CreateRenderer(static_cast<SDL_Window*>(window_), -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    auto& d = Director::instance();
    d.set_renderer(SdlRenderer::create(renderer_));
    d.set_view(std::make_unique<View>("offscreen", Size{static_cast<float>(width), static_cast<float>(height)}));
    d.view()->set_design_resolution({1920, 1080}, ResolutionPolicy::FixedHeight);
}

void OffscreenRenderer::present_by_window_surface() {
    // Does nothing when the director's renderer is null or of another kind.
    if (auto* r = dynamic_cast<SdlRenderer*>(Director::instance().renderer())) r->present_by_window_surface(window_);
}

OffscreenRenderer::~OffscreenRenderer() {
    auto& d = Director::instance();
    d.reset();
    // Comes before SDL_DestroyRenderer, which frees the textures that SdlRenderer made from it.
    d.set_renderer(nullptr);
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

} // namespace engine
