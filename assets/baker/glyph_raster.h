#pragma once
// Glyph coverage from a TrueType/OpenType face through FreeType: the glyph itself and the glyph grown by an outline
// width, with the face's real advances. Pixels are measured from the pen on the baseline, y down.
// One rasteriser per thread: FreeType's library objects are not shared.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace baker {

struct GlyphMask {
    int left = 0, top = 0; // of the mask's top-left pixel
    int width = 0, height = 0;
    std::vector<uint8_t> coverage; // rows top first

    bool empty() const { return width == 0 || height == 0; }
    uint8_t at(int x, int y) const { // in the mask's own frame; 0 outside
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : coverage[static_cast<size_t>(y) * width + x];
    }
};

struct RasterGlyph {
    GlyphMask fill;
    GlyphMask grown; // the fill grown by the outline width (empty without an outline)
    double advance = 0;
};

class GlyphRasterizer {
public:
    /// Opens face `index` of `file` at `pixel_size`; null with `error` set when it cannot.
    static std::unique_ptr<GlyphRasterizer> open(const std::filesystem::path& file, int index, int pixel_size,
                                                 std::string& error);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer&) = delete;
    GlyphRasterizer& operator=(const GlyphRasterizer&) = delete;

    bool has_glyph(char32_t code_point) const;
    /// Nothing (with `error` set) when FreeType fails on the glyph.
    std::optional<RasterGlyph> render(char32_t code_point, int outline, std::string& error);
    /// How far capitals reach above the baseline, in pixels.
    double cap_height() const;

private:
    struct Impl;
    explicit GlyphRasterizer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The code point of one UTF-8 character (as split by the font table).
char32_t decode_utf8(const std::string& character);

} // namespace baker
