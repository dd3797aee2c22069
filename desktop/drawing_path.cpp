/*
 * Picks the drawing path from the request and the renderer string alone, without calling SDL or
 * GL. A request for one path wins whatever the string says; the string counts for Automatic.
 */
#include "drawing_path.h"

#include <algorithm>
#include <cctype>

namespace desktop {

bool names_software_rasterizer(std::string_view gl_renderer) {
    std::string lower(gl_renderer);
    // Lower case makes "LLVMpipe" match wherever it stands in the string; the unsigned char
    // matters because tolower is undefined for negative values.
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

DrawingPath choose_drawing_path(RendererRequest request, const std::optional<std::string>& gl_renderer) {
    switch (request) {
        case RendererRequest::Gpu:
            return DrawingPath::Gpu;
        case RendererRequest::Software:
            return DrawingPath::Software;
        case RendererRequest::Automatic:
            break;
    }
    // A context without a renderer string tells nothing of a GPU: the software path is the safe one.
    if (!gl_renderer || gl_renderer->empty() || names_software_rasterizer(*gl_renderer)) return DrawingPath::Software;
    return DrawingPath::Gpu;
}

const char* drawing_path_name(DrawingPath path) { return path == DrawingPath::Gpu ? "gpu" : "software"; }

} // namespace desktop
