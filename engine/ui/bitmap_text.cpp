/*
 * Lays text out as lines of glyphs from a bitmap font and draws them from the font's page picture.
 * A change of text, font or box goes through relayout, which rebuilds lines_, the text size and
 * the node's content size. Drawing and display_text read those lines, while alignment is applied
 * only when the quads are computed. Each character kept in lines_ has a glyph in the current font,
 * so later lookups are dereferenced unchecked.
 */
#include "engine/ui/bitmap_text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/ui/picture.h"

namespace engine {

RefPtr<BitmapText> BitmapText::create(const std::string& text, const std::string& font_file) {
    auto t = RefPtr<BitmapText>::adopt(new BitmapText);
    t->set_anchor({0.5f, 0.5f});
    // Set directly rather than through set_text, so that the text is laid out once, by whichever
    // branch follows.
    t->text_ = text;
    if (!font_file.empty())
        t->set_font_file(font_file);
    else
        t->relayout();
    return t;
}

void BitmapText::set_font_file(const std::string& path) {
    // A path whose font failed to load is tried again when it is set again, because font_ is still
    // null.
    if (path == font_file_ && font_) return;
    font_file_ = path;
    font_ = BitmapFontCache::instance().font(path);
    // Cleared first, so that a font that fails to load does not leave the previous font's page
    // behind.
    page_ = nullptr;
    if (font_) {
        page_ = Director::instance().textures().add_image(font_->page);
        if (page_ && page_->size() != font_->page_size) {
            // Rectangles measured on another picture would cut glyphs apart.
            log("bitmap text: %s: the page %s is %dx%d, the font was made for %gx%g",
                path.c_str(),
                font_->page.c_str(),
                page_->width(),
                page_->height(),
                font_->page_size.width,
                font_->page_size.height);
            // The font stays, so the label keeps its measured size although draw then returns
            // early.
            page_ = nullptr;
        }
    }
    relayout();
}

void BitmapText::set_text(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    relayout();
}

void BitmapText::set_box(Size box) {
    box_ = box;
    relayout();
}

void BitmapText::set_align(TextAlign h, TextVAlign v) {
    align_ = h;
    valign_ = v;
    // No relayout is needed: line contents and sizes do not depend on alignment.
    mark_dirty();
}

// Every character must have a glyph in font_. A glyph with advance 10, offset 2 and width 12 moves
// the pen to 10 but reaches 14, so the line measures 14. Glyphs without width, such as a blank,
// count by their advance alone.
float BitmapText::measure(const std::vector<std::string>& characters) const {
    float pen = 0, right = 0;
    for (const auto& ch : characters) {
        const BitmapGlyph* g = font_->find(ch);
        if (g->rect.size.width > 0) right = std::max(right, pen + g->offset.x + g->rect.size.width);
        pen += g->advance;
    }
    return std::max(pen, right);
}

std::vector<std::string> BitmapText::ellipsis() const {
    if (font_->find("…")) return {"…"};
    if (font_->find(".")) return {".", ".", "."};
    // With neither glyph in the font, a line too wide is cut without a mark.
    return {};
}

void BitmapText::relayout() {
    lines_.clear();
    if (font_) {
        // One line exists even for empty text, which gives the label the height of one line.
        lines_.emplace_back();
        for (auto& ch : utf8_characters(text_)) {
            if (ch == "\n") {
                lines_.emplace_back();
                continue;
            }
            if (font_->find(ch)) {
                lines_.back().characters.push_back(std::move(ch));
            } else if (BitmapFontCache::instance().note_missing_glyph(font_file_, ch)) {
                log("bitmap text: %s has no glyph for '%s' (in \"%s\")", font_file_.c_str(), ch.c_str(), text_.c_str());
            }
        }
        for (auto& line : lines_) {
            line.width = measure(line.characters);
            if (box_.width <= 0 || line.width <= box_.width) continue;
            const auto dots = ellipsis();
            std::vector<std::string> cut;
            for (const auto& ch : line.characters) {
                // Each trial is measured with the dots attached, so room for them is reserved.
                // With every advance 10, glyphs no wider than that, a box of 50 and "…" in the
                // font, six characters become four plus "…"; five fit uncut.
                auto longer = cut;
                longer.push_back(ch);
                longer.insert(longer.end(), dots.begin(), dots.end());
                if (measure(longer) > box_.width) break;
                cut.push_back(ch);
            }
            cut.insert(cut.end(), dots.begin(), dots.end());
            line.characters = std::move(cut);
            line.width = measure(line.characters);
        }
    }
    float width = 0;
    for (const auto& line : lines_) width = std::max(width, line.width);
    const float line_height = font_ ? font_->line_height : 0;
    text_size_ = {std::ceil(width), line_height * static_cast<float>(std::max<size_t>(1, lines_.size()))};
    // A box height counts only together with a box width; with a width alone, the height follows
    // the text.
    Node::set_content_size(box_.width > 0 ? Size{box_.width, box_.height > 0 ? box_.height : text_size_.height}
                                          : text_size_);
    mark_dirty();
}

std::vector<BitmapText::GlyphQuad> BitmapText::glyph_quads() const {
    std::vector<GlyphQuad> quads;
    if (!font_) return quads;
    const Size box = content_size();
    // The top edge in y-up space is found from the height of all lines. Centred, a box of 40 with
    // 20 of text puts the top at 30, so the text spans 30 down to 10.
    const float total = font_->line_height * static_cast<float>(lines_.size());
    // Whole design units keep the glyphs sharp at the design size.
    const float top = std::round(valign_ == TextVAlign::Top      ? box.height
                                 : valign_ == TextVAlign::Bottom ? total
                                                                 : (box.height + total) / 2);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        float x = align_ == TextAlign::Left    ? 0
                  : align_ == TextAlign::Right ? box.width - line.width
                                               : (box.width - line.width) / 2;
        // Without a box the node is as wide as its widest line, and shorter lines are centred in
        // it whatever align_ says.
        if (box_.width <= 0) x = (box.width - line.width) / 2;
        x = std::round(x);
        const float line_top = top - font_->line_height * static_cast<float>(i);
        float pen = 0;
        for (const auto& ch : line.characters) {
            const BitmapGlyph& g = *font_->find(ch);
            if (g.rect.size.width > 0 && g.rect.size.height > 0) {
                // The font's offset runs down from the line's top, but the quad's origin is its
                // lower edge: top 30, offset 4 and height 20 give y 6.
                Rect quad{{x + pen + g.offset.x, line_top - g.offset.y - g.rect.size.height}, g.rect.size};
                quads.push_back({ch, quad, g.rect});
            }
            // Also advances past glyphs that have no picture, which keeps the gap a blank stands
            // for.
            pen += g.advance;
        }
    }
    return quads;
}

void BitmapText::draw(Renderer& r, const Affine& t, float opacity) {
    if (!font_ || !page_ || opacity <= 0) return;
    const Color4B tint = tint_of(color(), opacity);
    if (tint.a == 0) return;
    for (const auto& q : glyph_quads())
        r.draw_texture(*page_, q.source, t * Affine{1, 0, 0, 1, q.quad.origin.x, q.quad.origin.y}, q.quad.size, tint);
}

std::string BitmapText::display_text() const {
    std::string s;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Breaks go between lines only, so a single line comes back without a newline.
        if (i) s += '\n';
        for (const auto& ch : lines_[i].characters) s += ch;
    }
    return s;
}

} // namespace engine
