#pragma once
// A text in a TrueType font (UTF-8; CJK through Noto CJK). Without a box it is as large as its text; with a box
// (`set_box_width`) it is aligned in the box, wrapped when asked, and a line that does not fit ends in "…".
// Wrapping never starts a line with closing punctuation ("，", "。", "」"...): the mark stays at the end of the
// line before it, past the box's edge if need be.
// Its size is valid right after the text is set. It is rasterised at the window's pixel scale, so it stays sharp.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/widget.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Text : public Widget {
public:
    static RefPtr<Text> create(const std::string& text = {}, float size = 30, const std::string& font = "sans");
    void set_text(const std::string& utf8);
    const std::string& text() const { return text_; }
    void set_font_size(float size);
    float font_size() const { return style_.size; }
    void set_font(const std::string& family, bool bold);
    void set_text_color(Color4B color);
    Color4B text_color() const { return style_.color; }
    void set_outline(float size, Color4B color);
    void set_shadow(Vec2 offset, Color4B color);
    /// A fixed box: width 0 removes it.
    void set_box(Size box);
    void set_wrap(bool wrap);
    void set_align(TextAlign h, TextVAlign v = TextVAlign::Center);
    /// The size of the text itself (without a box: the content size).
    Size text_size() const { return text_size_; }
    const TextStyle& style() const { return style_; }

    void draw(Renderer& r, const Affine& t, float opacity) override;
    /// What a person reads: the lines as drawn (cut or wrapped).
    std::string display_text() const override;

protected:
    Text() = default;
    /// What is drawn: a text field shows dots for a password.
    virtual std::string shown_text() const { return text_; }
    void relayout();

private:
    struct Line {
        std::string text;
        float width = 0;
    };
    float measure(const std::string& s) const;
    std::vector<Line> break_lines(const std::string& s) const;
    float line_height() const { return style_.size * 1.3f; }

    std::string text_;
    TextStyle style_;
    Size box_;
    bool wrap_ = false;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Center;
    Vec2 shadow_offset_;
    Color4B shadow_color_{0, 0, 0, 0};
    Size text_size_;
    std::vector<Line> lines_;
    // Rasterised lines, valid for `raster_scale_`.
    std::vector<TextImage> images_;
    float raster_scale_ = 0;
    bool raster_dirty_ = true;
};

/// Splits UTF-8 into characters (code-point sequences); invalid bytes become U+FFFD.
std::vector<std::string> utf8_characters(const std::string& s);
size_t utf8_length(const std::string& s);

} // namespace engine
