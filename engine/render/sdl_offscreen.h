#pragma once
// A hidden window with a software renderer installed in the director: drawing without a display, for tests and
// benchmarks (with SDL_VIDEODRIVER=dummy).
#include <memory>

#include "engine/base/geometry.h"

namespace engine {

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    bool ok() const { return renderer_ != nullptr; }
    /// Frames are then shown as in a window without a GPU: each hands the rectangle it repainted to the window.
    void present_by_window_surface();

private:
    void* window_ = nullptr;
    void* renderer_ = nullptr;
};

} // namespace engine
