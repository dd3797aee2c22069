#pragma once
// How the window's frames are drawn: by SDL's accelerated renderer where a GPU backs it, or by its software
// renderer straight into the window's surface where GL is missing or is itself a rasterizer on the CPU (there the
// accelerated renderer would copy and present the whole window through a second software pipeline each frame).
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

enum class DrawingPath { Gpu, Software };
/// What `--renderer` asks for.
enum class RendererRequest { Automatic, Gpu, Software };

/// Whether a GL renderer string (GL_RENDERER) names a rasterizer that runs on the CPU.
bool names_software_rasterizer(std::string_view gl_renderer);

/// The path for a request; `gl_renderer` is the GL renderer string, none when no GL context could be made.
DrawingPath choose_drawing_path(RendererRequest request, const std::optional<std::string>& gl_renderer);

const char* drawing_path_name(DrawingPath path);

} // namespace desktop
