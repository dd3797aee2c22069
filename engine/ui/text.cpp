/*
 * Turns a string into lines, measures them and draws one texture per line. Changes that can affect
 * widths go through relayout, which breaks the lines again, sets the node's size at once and marks
 * the rasters stale. Colour only marks the rasters stale, while alignment and shadow need just a
 * redraw. Rasterising waits for draw, where the renderer's scale is known.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "engine/ui/picture.h"

namespace engine {

std::vector<std::string> utf8_characters(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. Stray
        // continuation bytes match nothing and give 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = n > 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out.emplace_back("\xEF\xBF\xBD");
            // Skips a single byte so decoding picks up at the next valid lead byte. A sequence cut
            // off after E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

size_t utf8_length(const std::string& s) { return utf8_characters(s).size(); }

RefPtr<Text> Text::create(const std::string& text, float size, const std::string& font) {
    auto t = RefPtr<Text>::adopt(new Text);
    t->set_anchor({0.5f, 0.5f});
    // The style is written directly, so only set_text below triggers a layout.
    t->style_.size = size;
    t->style_.font = font;
    t->set_text(text);
    return t;
}

float Text::measure(const std::string& s) const {
    if (Renderer* r = Director::instance().renderer()) return r->measure_text(s, style_);
    // Without a backend (logic tests): wide characters take a full em, narrow ones half.
    float w = 0;
    // Width is judged by byte count, so any character outside ASCII counts as wide: "a中" at size
    // 30 measures 16.5 + 30 = 46.5.
    for (auto& ch : utf8_characters(s)) w += style_.size * (ch.size() > 1 ? 1.0f : 0.55f);
    return w;
}

namespace {

/// Closing punctuation that never starts a line: it stays at the end of the line before, past the box edge if
/// need be.
bool never_starts_a_line(const std::string& ch) {
    static const char* const kMarks[] = {"，", "。", "、", "．", "！", "？", "：", "；", "）", "］",
                                         "｝", "〕", "〉", "》", "」", "』", "】", "〗", "”",  "’"};
    for (const char* mark : kMarks)
        if (ch == mark) return true;
    return false;
}

} // namespace

// Splits at newlines first, then fits each paragraph to the box width. Every paragraph yields at
// least one line, so an empty string gives one empty line and "a\n" gives two.
std::vector<Text::Line> Text::break_lines(const std::string& s) const {
    std::vector<Line> lines;
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (;;) {
        size_t nl = s.find('\n', start);
        paragraphs.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    float limit = box_.width;
    for (auto& p : paragraphs) {
        float w = measure(p);
        if (limit <= 0 || w <= limit) {
            lines.push_back({p, w});
            continue;
        }
        auto chars = utf8_characters(p);
        if (!wrap_) {
            // Cut at the box with an ellipsis.
            std::string cut;
            const std::string dots = "…";
            for (auto& ch : chars) {
                // The ellipsis is part of the measurement, so the finished line fits. If not even
                // one character fits beside it, the line is the ellipsis alone.
                if (measure(cut + ch + dots) > limit) break;
                cut += ch;
            }
            cut += dots;
            lines.push_back({cut, measure(cut)});
            continue;
        }
        std::string line;
        size_t last_space = std::string::npos;
        for (auto& ch : chars) {
            std::string next = line + ch;
            // An empty line accepts any character, so one wider than the box still gets a line of
            // its own.
            if (!line.empty() && measure(next) > limit) {
                if (never_starts_a_line(ch)) {
                    line = next;
                    // Forgetting the space makes the next ordinary character break right after the
                    // mark, instead of pulling the last word down with it.
                    last_space = std::string::npos;
                    continue;
                }
                if (ch != " " && last_space != std::string::npos && ch.size() == 1) {
                    // Latin words move whole to the next line.
                    std::string head = line.substr(0, last_space), tail = line.substr(last_space + 1);
                    lines.push_back({head, measure(head)});
                    line = tail + ch;
                } else {
                    lines.push_back({line, measure(line)});
                    // A space that overflows is dropped, so the next line doesn't start with it.
                    line = ch == " " ? std::string{} : ch;
                }
                // last_space is a byte offset into the finished line and means nothing in the new
                // one.
                last_space = std::string::npos;
                continue;
            }
            line = next;
            // A multi-byte character clears the remembered space, since a line may break directly
            // after it. Otherwise a whole run of CJK text would move down with the next Latin
            // letter.
            if (ch == " ")
                last_space = line.size() - 1;
            else if (ch.size() > 1)
                last_space = std::string::npos;
        }
        lines.push_back({line, measure(line)});
    }
    return lines;
}

void Text::relayout() {
    // shown_text is virtual, so a subclass can lay out something other than text_.
    lines_ = break_lines(shown_text());
    float w = 0;
    for (auto& l : lines_) w = std::max(w, l.width);
    float h = line_height() * static_cast<float>(std::max<size_t>(1, lines_.size()));
    text_size_ = {std::ceil(w), std::ceil(h)};
    // A box without a height takes the text's height, so wrapped text grows downwards in a fixed
    // width.
    Node::set_content_size(box_.width > 0 ? Size{box_.width, box_.height > 0 ? box_.height : text_size_.height}
                                          : text_size_);
    raster_dirty_ = true;
    mark_dirty();
}

void Text::set_text(const std::string& utf8) {
    // A new object has an empty text_ and no lines, so setting "" must still run the first layout.
    if (utf8 == text_ && !lines_.empty()) return;
    text_ = utf8;
    relayout();
}

void Text::set_font_size(float size) {
    style_.size = size;
    relayout();
}

void Text::set_font(const std::string& family, bool bold) {
    style_.font = family;
    style_.bold = bold;
    relayout();
}

void Text::set_text_color(Color4B color) {
    style_.color = color;
    // The colour is part of the style given to render_text, so the textures must be made again,
    // but the widths stay valid.
    raster_dirty_ = true;
    mark_dirty();
}

void Text::set_outline(float size, Color4B color) {
    style_.outline = size;
    style_.outline_color = color;
    relayout();
}

void Text::set_shadow(Vec2 offset, Color4B color) {
    shadow_offset_ = offset;
    shadow_color_ = color;
    mark_dirty();
}

void Text::set_box(Size box) {
    box_ = box;
    relayout();
}

void Text::set_wrap(bool wrap) {
    wrap_ = wrap;
    relayout();
}

void Text::set_align(TextAlign h, TextVAlign v) {
    align_ = h;
    valign_ = v;
    mark_dirty();
}

std::string Text::display_text() const {
    std::string s;
    for (size_t i = 0; i < lines_.size(); ++i) s += (i ? "\n" : "") + lines_[i].text;
    return s;
}

void Text::draw(Renderer& r, const Affine& t, float opacity) {
    // Returning early leaves the stale flag set, so an invisible text isn't rasterised until it
    // shows.
    if (lines_.empty() || opacity <= 0) return;
    if (raster_dirty_ || raster_scale_ != r.scale()) {
        images_.clear();
        // Empty lines get an empty image to keep images_ and lines_ at the same indices.
        for (auto& l : lines_) images_.push_back(l.text.empty() ? TextImage{} : r.render_text(l.text, style_));
        raster_scale_ = r.scale();
        raster_dirty_ = false;
    }
    Size box = content_size();
    float total = line_height() * static_cast<float>(lines_.size());
    // top is the upper edge of the first line, with y growing upwards. For a box 100 high and two
    // lines of 39 it is 100, 78 or 89 for top, bottom or centre.
    float top = valign_ == TextVAlign::Top      ? box.height
                : valign_ == TextVAlign::Bottom ? total
                                                : (box.height + total) / 2;
    Color4B tint = tint_of(color(), opacity);
    for (size_t i = 0; i < images_.size(); ++i) {
        const TextImage& img = images_[i];
        if (!img.texture) continue;
        float x = align_ == TextAlign::Left    ? 0
                  : align_ == TextAlign::Right ? box.width - img.size.width
                                               : (box.width - img.size.width) / 2;
        // Without a box the alignment is ignored and lines are centred on the widest one.
        if (box_.width <= 0) x = (box.width - img.size.width) / 2;
        // Centres the image in its line's slot: with top 89 and a line height of 39, the first
        // slot starts at 50, and an image 35 high sits at y = 52.
        float y = top - line_height() * static_cast<float>(i + 1) + (line_height() - img.size.height) / 2;
        Rect src{{0, 0}, img.texture->size()};
        if (shadow_color_.a > 0) {
            Color4B st{
                shadow_color_.r, shadow_color_.g, shadow_color_.b, static_cast<uint8_t>(shadow_color_.a * opacity)};
            // Drawn before the text so that it lies underneath.
            r.draw_texture(*img.texture,
                           src,
                           t * Affine{1, 0, 0, 1, std::round(x + shadow_offset_.x), std::round(y + shadow_offset_.y)},
                           img.size,
                           {0, 0, 0, st.a});
        }
        r.draw_texture(*img.texture, src, t * Affine{1, 0, 0, 1, x, y}, img.size, tint);
    }
}

} // namespace engine
