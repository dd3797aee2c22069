#pragma once
// Bitmap fonts in our .fnt format (docs/layout-format.md, "Bitmap fonts"): one page picture, the line's height and
// base, and per character its rectangle in the page, offsets and advance. One checked reader; each font file is
// read once and shared by every label that uses it.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/base/geometry.h"

namespace engine {

/// Page pixels; one page pixel is drawn as one design unit.
struct BitmapGlyph {
    Rect rect;         // in the page, y down from its top left
    Vec2 offset;       // from the pen at the line's top to the rectangle's top left, y down
    float advance = 0; // how far the pen moves on
};

struct BitmapFont {
    std::string page; // the page picture below the asset root
    Size page_size;
    float line_height = 0;
    float base = 0;                                         // from the line's top to the baseline
    std::map<std::string, BitmapGlyph, std::less<>> glyphs; // by UTF-8 character

    const BitmapGlyph* find(std::string_view character) const {
        auto it = glyphs.find(character);
        return it == glyphs.end() ? nullptr : &it->second;
    }
};

/// Reads the text of a .fnt file; `path` (below the asset root) names it in messages, and its page is found in the
/// same folder. On any fault returns nothing and sets `error` ("path: what is wrong").
std::optional<BitmapFont> read_bitmap_font(const std::string& json, const std::string& path, std::string& error);

/// Fonts by path, read on first use. Engine thread only.
class BitmapFontCache {
public:
    static BitmapFontCache& instance();

    /// The font at `path` below the asset root. Null when the file is missing (reported as a missing asset) or
    /// malformed (logged); neither is remembered, so a file that appears later is found.
    std::shared_ptr<const BitmapFont> font(const std::string& path);

    /// True the first time a font is asked for a character it lacks, so that each miss is logged once.
    bool note_missing_glyph(const std::string& path, const std::string& character);
    size_t missing_glyph_count() const { return misses_.size(); }

    void clear();

private:
    std::map<std::string, std::shared_ptr<const BitmapFont>> fonts_; // by full path: a new asset root reads anew
    std::set<std::pair<std::string, std::string>> misses_;
};

} // namespace engine
