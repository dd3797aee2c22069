#pragma once
// A label drawn from a bitmap font's glyph pictures (scores, counts, clocks). Without a box it is as large as its
// text; with a box (`set_box`) it is aligned in the box, and a line wider than the box ends in the font's "…", or
// "..." from its '.' glyph when it has no "…". Its size is valid right after the text is set.
//
// Contract:
//  - A character the font lacks is skipped (and logged once per font and character).
//  - A missing .fnt file or page picture is reported as a missing asset; the label then draws nothing.
//  - The node's colour tints the glyphs; the opacity of its ancestors cascades into it.
//  - Width of a line: where the pen ends, or the rightmost glyph pixel when that reaches further. Height: the
//    font's line height per line ("\n" starts a line).
#include <memory>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace engine {

class BitmapText : public Widget {
public:
    static RefPtr<BitmapText> create(const std::string& text = {}, const std::string& font_file = {});

    /// The .fnt below the asset root.
    void set_font_file(const std::string& path);
    const std::string& font_file() const { return font_file_; }
    bool has_font() const { return font_ && page_; }
    void set_text(const std::string& utf8);
    const std::string& text() const { return text_; }
    /// A fixed box: width 0 removes it.
    void set_box(Size box);
    void set_align(TextAlign h, TextVAlign v = TextVAlign::Center);
    /// The size of the text itself (without a box: the content size).
    Size text_size() const { return text_size_; }

    /// One glyph as drawn: `quad` in the label's own space (y up), `source` in the page (y down).
    struct GlyphQuad {
        std::string character;
        Rect quad;
        Rect source;
    };
    std::vector<GlyphQuad> glyph_quads() const;

    void draw(Renderer& r, const Affine& t, float opacity) override;
    /// What a person reads: the characters drawn, lines cut as drawn.
    std::string display_text() const override;

protected:
    BitmapText() = default;

private:
    struct Line {
        std::vector<std::string> characters; // only those the font has
        float width = 0;
    };
    float measure(const std::vector<std::string>& characters) const;
    std::vector<std::string> ellipsis() const;
    void relayout();

    std::string text_;
    std::string font_file_;
    std::shared_ptr<const BitmapFont> font_;
    RefPtr<Texture> page_;
    Size box_;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Center;
    Size text_size_;
    std::vector<Line> lines_;
};

/// The name the game code knows the bitmap label by.
using TextBMFont = BitmapText;

} // namespace engine
