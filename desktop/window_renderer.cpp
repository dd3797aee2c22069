/*
 * Creates the game's window and a renderer to suit the chosen drawing path. The GPU path is tried
 * first when asked for, and its result is accepted only if SDL reports a driver other than its
 * software one. Otherwise the same window gets a software renderer, and the result tells the
 * caller to present through the window's surface.
 */
#include "window_renderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/base/log.h"

namespace desktop {
namespace {

// Looks the driver up by name, as its index depends on which drivers SDL was built with. If none
// is found, -1 leaves the choice to SDL, guided by the flags.
int software_driver_index() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0) return i;
    }
    return -1;
}

SDL_Renderer* software_renderer(SDL_Window* window) {
    // The window's surface must be the window system's own image, not a texture that SDL would draw and present
    // through GL behind it; asked before anything makes that surface.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    return SDL_CreateRenderer(window, software_driver_index(), SDL_RENDERER_SOFTWARE);
}

} // namespace

WindowRenderer open_window_renderer(const char* title, int width, int height, DrawingPath path, bool hidden) {
    WindowRenderer out;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : 0);
    if (path == DrawingPath::Gpu) flags |= SDL_WINDOW_OPENGL;
    out.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!out.window) {
        std::fprintf(stderr, "wlqp: cannot open the window: %s\n", SDL_GetError());
        return out;
    }
    SDL_SetWindowMinimumSize(out.window, 480, 320);
    if (path == DrawingPath::Gpu) {
        out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info;
        // A created renderer is not enough: its name is checked as well, so software drawing is
        // never reported as the GPU path.
        if (out.renderer && SDL_GetRendererInfo(out.renderer, &info) == 0 && info.name &&
            std::strcmp(info.name, "software") != 0) {
            out.path = DrawingPath::Gpu;
            return out;
        }
        engine::log("drawing path: no accelerated renderer (%s); drawing in software", SDL_GetError());
        // A window can hold only one renderer, so the rejected one must go before the software one
        // is made.
        if (out.renderer) SDL_DestroyRenderer(out.renderer);
    }
    out.renderer = software_renderer(out.window);
    out.path = DrawingPath::Software;
    out.window_surface = out.renderer != nullptr;
    if (!out.renderer) {
        std::fprintf(stderr, "wlqp: cannot make a renderer: %s\n", SDL_GetError());
        SDL_DestroyWindow(out.window);
        // Callers test only the window, so a missing renderer is reported by clearing it too.
        out.window = nullptr;
    }
    return out;
}

} // namespace desktop
