// The window's drawing path from what `--renderer` asks and what GL's renderer string says.
#include "drawing_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using desktop::choose_drawing_path;
using desktop::DrawingPath;
using desktop::RendererRequest;

namespace {

struct Case {
    const char* what;
    RendererRequest request;
    std::optional<std::string> gl_renderer;
    DrawingPath path;
};

const Case kCases[] = {
    {"Mesa's llvmpipe", RendererRequest::Automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", DrawingPath::Software},
    {"Mesa's softpipe", RendererRequest::Automatic, "softpipe", DrawingPath::Software},
    {"the old swrast", RendererRequest::Automatic, "Software Rasterizer (swrast)", DrawingPath::Software},
    {"upper case", RendererRequest::Automatic, "LLVMPIPE (LLVM 11.0.1, 128 bits)", DrawingPath::Software},
    {"zink over llvmpipe",
     RendererRequest::Automatic,
     "zink (llvmpipe (LLVM 15.0.6, 256 bits))",
     DrawingPath::Software},
    {"no GL context", RendererRequest::Automatic, std::nullopt, DrawingPath::Software},
    {"an empty string", RendererRequest::Automatic, "", DrawingPath::Software},
    {"an Intel GPU", RendererRequest::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", DrawingPath::Gpu},
    {"an AMD GPU through LLVM",
     RendererRequest::Automatic,
     "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)",
     DrawingPath::Gpu},
    {"an NVIDIA GPU", RendererRequest::Automatic, "NVIDIA GeForce GTX 1080/PCIe/SSE2", DrawingPath::Gpu},
    {"a virtual machine's host GPU", RendererRequest::Automatic, "virgl (Mesa Intel(R) Xe Graphics)", DrawingPath::Gpu},
    {"gpu asked over llvmpipe", RendererRequest::Gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", DrawingPath::Gpu},
    {"gpu asked without GL", RendererRequest::Gpu, std::nullopt, DrawingPath::Gpu},
    {"software asked over a GPU",
     RendererRequest::Software,
     "NVIDIA GeForce GTX 1080/PCIe/SSE2",
     DrawingPath::Software},
};

} // namespace

TEST(DrawingPath, FollowsTheRequestAndTheRendererString) {
    for (const Case& c : kCases) EXPECT_EQ(choose_drawing_path(c.request, c.gl_renderer), c.path) << c.what;
}
