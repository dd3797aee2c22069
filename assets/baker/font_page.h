#pragma once
// Draws a font table's glyphs (shadow, then outline, then the fill's vertical gradient) and packs them into one
// page picture, with the metrics of our .fnt format (docs/layout-format.md, "Bitmap fonts").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "baker/font_table.h"

namespace baker {

class Diagnostics;

struct BakedGlyph {
    std::string character;
    int x = 0, y = 0, width = 0, height = 0; // in the page, y down
    int offset_x = 0, offset_y = 0;          // from the pen at the line's top, y down
    int advance = 0;
};

struct BakedFont {
    int page_width = 0, page_height = 0;
    std::vector<uint8_t> rgba; // straight alpha, rows top first
    int line_height = 0;
    int base = 0;                   // from the line's top to the baseline
    std::vector<BakedGlyph> glyphs; // in the table's order
};

/// Nothing when the face cannot be opened or lacks a glyph (reported against the table's line).
std::optional<BakedFont> render_font(const FontSpec& spec, Diagnostics& diagnostics);

/// The .fnt text: `page_name` is the page's file name beside it, `source` the table as the repository names it.
std::string font_json(const BakedFont& font, const std::string& page_name, const std::string& source);

} // namespace baker
