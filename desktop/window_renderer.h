#pragma once
// The game's window and the SDL renderer of its drawing path.
#include "drawing_path.h"

struct SDL_Window;
struct SDL_Renderer;

namespace desktop {

struct WindowRenderer {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DrawingPath path = DrawingPath::Software;
    bool window_surface = false; // the software renderer draws into the window's own surface
};

/// Opens the window and its renderer; `hidden` for a client without a display. A GPU renderer that cannot be
/// made falls back to the software path (logged). On failure prints why and returns no window.
WindowRenderer open_window_renderer(const char* title, int width, int height, DrawingPath path, bool hidden);

} // namespace desktop
