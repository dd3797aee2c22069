/*
 * Turns a small part of HTML into a page of blocks, styled runs and table cells. parse() hands the
 * bytes to Parser, whose run() alternates between text(), which collapses white space and adds
 * characters to the open container, and markup(), which passes tags to start_tag() and end_tag().
 * Those open and close containers and push or pop inline looks, while where_, block_ and table_
 * say where the next character goes. Limits on input, text, runs, blocks and cells cut the parse
 * short with page_.truncated set, and what was built until then is kept.
 */
#include "engine/ui/html_subset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace engine::html {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kObject = 0xFFFC; // stands for a picture in the white-space rules
constexpr size_t kMaxTagName = 16;
constexpr size_t kMaxAttributeName = 32;
constexpr size_t kMaxAttributeValue = 2048;
constexpr size_t kMaxAttributes = 32;
constexpr size_t kMaxTitle = 256;
constexpr size_t kMaxAssetPath = 256;
constexpr int kMaxNestedTables = 1 << 20;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
// The non-breaking space U+00A0 is not in this set, so it passes as ordinary text and is not
// collapsed.
bool is_space_cp(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

// text() drops collapsed white space between two of these characters, since a source line wrapped
// inside Chinese or Japanese text should show no gap. Hangul syllables lie outside the ranges and
// keep their spaces.
bool is_cjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

/// Control characters (other than white space), the byte-order mark and C1 controls are dropped.
bool is_shown(uint32_t cp) {
    if (is_space_cp(cp)) return true;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    return cp != 0xFEFF;
}

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// One code point from s at i (advanced by at least one byte); an invalid sequence yields U+FFFD for its first
/// byte only.
uint32_t next_code_point(std::string_view s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // n is the number of continuation bytes and min the smallest code point that needs this many.
    // For E2 80 A2, n is 2 and cp goes 0x2, 0x80, 0x2022, the bullet.
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
        min = 0x10000;
    }
    if (n == 0 || i + n >= s.size()) {
        // Not a lead byte, or cut short by the end of the text.
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k <= n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past the end of Unicode and surrogates. C0 80, for one, would
    // decode to 0, which is below its min of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += n + 1;
    return cp;
}

struct NamedEntity {
    std::string_view name;
    uint32_t cp;
};
constexpr std::array<NamedEntity, 16> kEntities{{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"nbsp", 0xA0},
    {"middot", 0xB7},
    {"times", 0xD7},
    {"copy", 0xA9},
    {"hellip", 0x2026},
    {"mdash", 0x2014},
    {"ndash", 0x2013},
    {"ldquo", 0x201C},
    {"rdquo", 0x201D},
    {"lsquo", 0x2018},
    {"rsquo", 0x2019},
}};

/// At '&': the entity's code point and its length, or nothing when it is not one (the '&' is then text).
bool read_entity(std::string_view s, size_t i, uint32_t& cp, size_t& length) {
    size_t j = i + 1;
    if (j < s.size() && s[j] == '#') {
        ++j;
        bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex) ++j;
        uint32_t v = 0;
        size_t digits = 0;
        // Eight digits cannot overflow 32 bits in either base. With a ninth digit the ';' test
        // below fails and the '&' stays text. "&#x4E2D;" gives v = 0x4E2D and length 8.
        for (; j < s.size() && digits < 8; ++j, ++digits) {
            char c = s[j];
            int d = is_digit(c) ? c - '0' : hex && lower(c) >= 'a' && lower(c) <= 'f' ? lower(c) - 'a' + 10 : -1;
            if (d < 0) break;
            v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        if (digits == 0 || j >= s.size() || s[j] != ';') return false;
        cp = (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) ? kReplacement : v;
        length = j + 1 - i;
        return true;
    }
    // Names match by exact case and need the ';'. For "&amp;" at i, k stops at i + 4 and length is
    // 5.
    size_t k = j;
    while (k < s.size() && k - j < 8 && is_alnum(s[k])) ++k;
    if (k >= s.size() || s[k] != ';') return false;
    std::string_view name = s.substr(j, k - j);
    for (auto& e : kEntities) {
        if (e.name == name) {
            cp = e.cp;
            length = k + 1 - i;
            return true;
        }
    }
    return false;
}

/// Calls f for every shown code point of raw text: entities decoded, bad bytes replaced, controls dropped.
template <typename F>
void for_each_code_point(std::string_view raw, F&& f, bool entities = true) {
    // Decoding goes over the text once, so "&amp;lt;" gives the four characters "&lt;" and not
    // '<'.
    size_t i = 0;
    while (i < raw.size()) {
        uint32_t cp;
        size_t length;
        if (entities && raw[i] == '&' && read_entity(raw, i, cp, length)) {
            i += length;
        } else {
            cp = next_code_point(raw, i);
        }
        if (is_shown(cp)) f(cp);
    }
}

std::string decoded(std::string_view raw) {
    std::string out;
    for_each_code_point(raw, [&](uint32_t cp) { append_utf8(out, cp); });
    return out;
}

/// "320", "320px" or "320.5": design units; anything else (a percentage, junk) is 0.
float parse_length(std::string_view s) {
    // At most five digits are taken before the point, so a sixth is left in rest and makes the
    // result 0; "99999px" is read and then capped to 4096. Surplus fraction digits are skipped,
    // not rejected.
    s = trim(s);
    float v = 0;
    size_t i = 0;
    for (; i < s.size() && is_digit(s[i]) && i < 5; ++i) v = v * 10 + static_cast<float>(s[i] - '0');
    if (i == 0) return 0;
    if (i < s.size() && s[i] == '.') {
        float k = 0.1f;
        for (++i; i < s.size() && is_digit(s[i]) && k > 1e-4f; ++i, k /= 10) v += k * static_cast<float>(s[i] - '0');
        while (i < s.size() && is_digit(s[i])) ++i;
    }
    std::string_view rest = trim(s.substr(i));
    if (!rest.empty() && rest != "px") return 0;
    return std::min(v, 4096.0f);
}

struct Tag {
    std::string name; // lower case; empty when too long to be one we know
    std::vector<std::pair<std::string, std::string>> attributes;

    // With a repeated attribute the first one wins, since they are kept in page order. A missing
    // one reads as empty, the same as one without a value.
    std::string attribute(std::string_view key) const {
        for (auto& [k, v] : attributes)
            if (k == key) return v;
        return {};
    }
};

/// The declarations of a style attribute that the subset knows.
struct StyleDeclarations {
    std::optional<Color3B> color;
    std::optional<Align> align;
    bool bold = false;
};

// Cuts one declaration off the front per round, so the loop ends even on junk; a piece without a
// colon is skipped. A later declaration of a property replaces an earlier one, but an unknown
// text-align value leaves the earlier one.
StyleDeclarations read_style(std::string_view style) {
    StyleDeclarations out;
    while (!style.empty()) {
        size_t semi = style.find(';');
        std::string_view decl = style.substr(0, semi);
        style = semi == std::string_view::npos ? std::string_view{} : style.substr(semi + 1);
        size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        std::string property = lowered(trim(decl.substr(0, colon)));
        std::string value = lowered(trim(decl.substr(colon + 1)));
        if (property == "color") {
            out.color = parse_color(value);
        } else if (property == "text-align") {
            if (value == "center")
                out.align = Align::Center;
            else if (value == "right")
                out.align = Align::Right;
            else if (value == "left")
                out.align = Align::Left;
        } else if (property == "font-weight") {
            out.bold = value == "bold" || value == "bolder" || value == "600" || value == "700" || value == "800" ||
                       value == "900";
        }
    }
    return out;
}

// The align attribute wins over the style's text-align, and the fallback is used only when neither
// gives a known value.
Align align_of(const Tag& t, Align fallback) {
    std::string a = lowered(trim(t.attribute("align")));
    if (a == "center") return Align::Center;
    if (a == "right") return Align::Right;
    if (a == "left") return Align::Left;
    if (auto s = read_style(t.attribute("style")); s.align) return *s.align;
    return fallback;
}

// Levels stop at 3, so h4, h5 and h6 give 3 as well; 0 means the name is not a heading, which lets
// callers use the result as a condition.
int heading_level(const std::string& name) {
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') return std::min(3, name[1] - '0');
    return 0;
}

bool is_division(const std::string& n) {
    static constexpr std::array<std::string_view, 17> kNames{"div",
                                                             "blockquote",
                                                             "center",
                                                             "section",
                                                             "article",
                                                             "header",
                                                             "footer",
                                                             "main",
                                                             "nav",
                                                             "aside",
                                                             "figure",
                                                             "figcaption",
                                                             "dl",
                                                             "dt",
                                                             "dd",
                                                             "address",
                                                             "pre"};
    return std::find(kNames.begin(), kNames.end(), n) != kNames.end();
}

bool is_raw_text(const std::string& n) {
    return n == "script" || n == "style" || n == "title" || n == "textarea" || n == "noscript" || n == "xmp";
}

// Builds one page in one pass and is used once, as run() moves the page out. At most one container
// takes text at a time: a block, or a cell of the open table. Indexes into page_.blocks are kept
// instead of pointers because the vector moves its items as it grows.
class Parser {
public:
    // The cut at kMaxInputBytes may fall inside a tag or a character: markup() drops the broken
    // tag, and the leftover bytes of a character become replacement characters.
    explicit Parser(std::string_view in) : in_(in.substr(0, std::min(in.size(), kMaxInputBytes))) {
        page_.truncated = in.size() > kMaxInputBytes;
    }

    Page run() {
        while (pos_ < in_.size() && !full_) {
            size_t lt = in_.find('<', pos_);
            if (lt == std::string_view::npos) {
                text(in_.substr(pos_));
                break;
            }
            if (lt > pos_) text(in_.substr(pos_, lt - pos_));
            pos_ = lt;
            if (!markup()) break;
        }
        close_cell();
        if (table_) close_table();
        close_block();
        return std::move(page_);
    }

private:
    enum class Where { None, Block, Cell };
    struct OpenInline {
        std::string tag;
        // The whole look at this depth, not just what the tag changed, so popping the entry brings
        // back the look before it.
        Inline style;
    };
    struct List {
        bool ordered;
        int next;
    };

    // ---- Markup ----------------------------------------------------------------------------------------

    /// At '<'. False when the page ends inside the markup, which is then dropped.
    bool markup() {
        std::string_view rest = in_.substr(pos_);
        if (rest.starts_with("<!--")) return skip_past(pos_ + 4, "-->");
        if (rest.starts_with("<!") || rest.starts_with("<?")) return skip_past(pos_ + 2, ">");
        if (rest.starts_with("</")) {
            size_t i = pos_ + 2;
            std::string name;
            bool known = true;
            while (i < in_.size() && is_alnum(in_[i])) {
                if (name.size() < kMaxTagName)
                    name += lower(in_[i]);
                else
                    known = false;
                ++i;
            }
            if (!skip_past(i, ">")) return false;
            if (known && !name.empty()) end_tag(name);
            return true;
        }
        if (rest.size() >= 2 && is_alpha(rest[1])) return start_tag_markup();
        // A '<' with no letter, '/', '!' or '?' after it is text, as in "a < b"; what follows it
        // is read on the next round.
        text("<");
        ++pos_;
        return true;
    }

    bool skip_past(size_t from, std::string_view end) {
        size_t at = in_.find(end, std::min(from, in_.size()));
        if (at == std::string_view::npos) {
            pos_ = in_.size();
            return false;
        }
        pos_ = at + end.size();
        return true;
    }

    bool start_tag_markup() {
        Tag tag;
        size_t i = pos_ + 1, n = in_.size();
        bool known = true;
        while (i < n && is_alnum(in_[i])) {
            if (tag.name.size() < kMaxTagName)
                tag.name += lower(in_[i]);
            else
                known = false;
            ++i;
        }
        if (!known) tag.name.clear();
        for (;;) {
            while (i < n && is_space(in_[i])) ++i;
            if (i >= n) return drop_rest();
            char c = in_[i];
            if (c == '>') {
                ++i;
                break;
            }
            // Stray signs are stepped over one by one. The name loop below stops at '/' without
            // moving, so a '/' left to it would never be passed.
            if (c == '/' || c == '=' || c == '"' || c == '\'') {
                ++i;
                continue;
            }
            std::string name;
            bool name_fits = true;
            while (i < n && !is_space(in_[i]) && in_[i] != '=' && in_[i] != '>' && in_[i] != '/') {
                if (name.size() < kMaxAttributeName)
                    name += lower(in_[i]);
                else
                    name_fits = false;
                ++i;
            }
            while (i < n && is_space(in_[i])) ++i;
            std::string_view value;
            if (i < n && in_[i] == '=') {
                ++i;
                while (i < n && is_space(in_[i])) ++i;
                if (i >= n) return drop_rest();
                if (in_[i] == '"' || in_[i] == '\'') {
                    // A quoted value runs to the same quote sign, so it may hold '>' or the other
                    // quote. Without a closing quote the rest of the page is dropped.
                    size_t close = in_.find(in_[i], i + 1);
                    if (close == std::string_view::npos) return drop_rest();
                    value = in_.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    // An unquoted value ends at white space or '>' but not at '/', so src=ui/a.png
                    // is read whole.
                    size_t start = i;
                    while (i < n && !is_space(in_[i]) && in_[i] != '>') ++i;
                    value = in_.substr(start, i - start);
                }
            }
            if (name_fits && tag.attributes.size() < kMaxAttributes)
                tag.attributes.emplace_back(std::move(name), decoded(value.substr(0, kMaxAttributeValue)));
        }
        // Has to be set first: skip_raw_text() searches from pos_ on.
        pos_ = i;
        if (is_raw_text(tag.name)) return skip_raw_text(tag.name);
        if (!tag.name.empty()) start_tag(tag);
        return true;
    }

    bool drop_rest() {
        pos_ = in_.size();
        return false;
    }

    /// The content of script, style, title and the like, up to its end tag, is not page text.
    bool skip_raw_text(const std::string& name) {
        // Looks for "</" plus the name in any case, and wants no letter or digit after it, so an
        // end tag named "titles" does not end a title. Without an end tag the page ends here, and
        // a title takes what is left.
        size_t from = pos_;
        for (;;) {
            size_t at = in_.find("</", from);
            if (at == std::string_view::npos) {
                if (name == "title") set_title(in_.substr(pos_));
                return drop_rest();
            }
            size_t k = 0;
            while (k < name.size() && at + 2 + k < in_.size() && lower(in_[at + 2 + k]) == name[k]) ++k;
            bool ends = k == name.size() && (at + 2 + k >= in_.size() || !is_alnum(in_[at + 2 + k]));
            if (ends) {
                if (name == "title") set_title(in_.substr(pos_, at - pos_));
                pos_ = at;
                return true;
            }
            from = at + 2;
        }
    }

    // White space is only remembered and then written before the next character, which trims both
    // ends and joins inner gaps to one space. A later title replaces an earlier one.
    void set_title(std::string_view raw) {
        std::string out;
        bool space = false;
        for_each_code_point(raw.substr(0, kMaxTitle * 4), [&](uint32_t cp) {
            if (is_space_cp(cp)) {
                space = !out.empty();
                return;
            }
            if (space) out += ' ';
            space = false;
            append_utf8(out, cp);
        });
        if (out.size() > kMaxTitle) {
            // Steps back to the start of a character so none is split. With three-byte characters,
            // byte 256 is inside the 86th one, so the cut moves to 255 and 85 characters stay.
            size_t cut = kMaxTitle;
            while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
            out.resize(cut);
        }
        page_.title = std::move(out);
    }

    // ---- Elements -------------------------------------------------------------------------------------

    void start_tag(const Tag& t) {
        // Inline, break, picture and table tags are tested first because they also work inside a
        // table. The table_ test then catches the rest, so no block is opened while a table is
        // being filled.
        const std::string& n = t.name;
        if (n == "b" || n == "strong") {
            Inline s = style();
            s.bold = true;
            return push_inline(n, s);
        }
        if (n == "span" || n == "font") {
            Inline s = style();
            // Bold is only ever turned on, so a style of normal weight inside b stays bold. For
            // font, a valid color attribute wins over the style's colour.
            StyleDeclarations d = read_style(t.attribute("style"));
            if (d.bold) s.bold = true;
            if (d.color) s.color = d.color;
            if (n == "font")
                if (auto c = parse_color(t.attribute("color"))) s.color = c;
            return push_inline(n, s);
        }
        if (n == "br") return line_break();
        if (n == "img") return picture(t);
        if (n == "table") return open_table();
        if (n == "tr") return open_row();
        if (n == "td" || n == "th") return open_cell(t, n == "th");
        if (table_) {
            // Blocks inside a table cell become lines of the cell.
            if (n == "p" || n == "li" || n == "ul" || n == "ol" || heading_level(n) || is_division(n)) cell_break();
            // ensure_container() opens a cell when the item stands between cells. Items of an
            // ordered list get the same bullet here, as lists_ is not filled inside a table.
            if (n == "li" && ensure_container()) emit_text("• ");
            return;
        }
        if (int level = heading_level(n)) {
            if (open_block(BlockKind::Heading, align_of(t, Align::Left))) page_.blocks[block_].level = level;
            return;
        }
        if (n == "p") {
            open_block(BlockKind::Paragraph, align_of(t, Align::Left));
            return;
        }
        if (is_division(n)) {
            // A division in a list item starts a new line of the item instead of ending it.
            // Elsewhere it opens no block: the next text opens a paragraph by itself.
            if (where_ == Where::Block && page_.blocks[block_].kind == BlockKind::ListItem)
                line_break();
            else
                close_block();
            return;
        }
        if (n == "ul" || n == "ol") {
            // The item that holds a nested list ends here, so items do not nest; depth is kept as
            // a level number. Lists deeper than kMaxDepth are counted, so that their end tags do
            // not pop a list that is still open.
            close_block();
            if (lists_.size() < kMaxDepth)
                lists_.push_back({n == "ol", 1});
            else
                ++lists_overflow_;
            return;
        }
        if (n == "li") {
            if (!open_block(BlockKind::ListItem, align_of(t, Align::Left))) return;
            Block& b = page_.blocks[block_];
            if (!lists_.empty()) {
                // The outermost list is level 0. In an ol the items get 1, 2, 3 from next, which
                // stops growing at 1000000; an item outside a list keeps the block's defaults.
                b.level = static_cast<int>(lists_.size()) - 1;
                b.ordered = lists_.back().ordered;
                b.number = lists_.back().next;
                if (lists_.back().next < 1000000) ++lists_.back().next;
            }
        }
        // Every other element is transparent.
    }

    void end_tag(const std::string& n) {
        if (n == "b" || n == "strong" || n == "span" || n == "font") return pop_inline(n);
        if (n == "table") {
            // End tags of an inner table only lower the count; the outer table closes when the
            // count is back at 0.
            if (nested_tables_ > 0) {
                --nested_tables_;
                mark_space();
            } else if (table_) {
                close_table();
            }
            return;
        }
        if (n == "td" || n == "th" || n == "tr") {
            if (nested_tables_ == 0) close_cell();
            return;
        }
        if (table_) return;
        bool in_block = where_ == Where::Block;
        BlockKind kind = in_block ? page_.blocks[block_].kind : BlockKind::Paragraph;
        // An end tag closes only a block of its own kind, so a stray p end tag leaves a list item
        // open. Heading levels are not compared: the end of an h2 also closes an h1.
        if (heading_level(n)) {
            if (in_block && kind == BlockKind::Heading) close_block();
        } else if (n == "p" || is_division(n)) {
            if (in_block && kind == BlockKind::Paragraph) close_block();
        } else if (n == "li") {
            if (in_block && kind == BlockKind::ListItem) close_block();
        } else if (n == "ul" || n == "ol") {
            close_block();
            if (lists_overflow_ > 0)
                --lists_overflow_;
            else if (!lists_.empty())
                lists_.pop_back();
        }
    }

    Inline style() const { return inlines_.empty() ? Inline{} : inlines_.back().style; }

    void push_inline(const std::string& tag, const Inline& s) {
        if (inlines_.size() < kMaxDepth) inlines_.push_back({tag, s});
    }

    // Closes the nearest open tag of this name together with those opened after it: with b then
    // span open, the end of b removes both. In a cell the search stops at the mark, so a cell
    // cannot close a tag opened outside it. With no match nothing happens.
    void pop_inline(const std::string& tag) {
        size_t floor = where_ == Where::Cell ? cell_inline_mark_ : 0;
        for (size_t k = inlines_.size(); k-- > floor;) {
            if (inlines_[k].tag == tag) {
                inlines_.resize(k);
                return;
            }
        }
    }

    void picture(const Tag& t) {
        std::string src = t.attribute("src"), alt = t.attribute("alt");
        if (!is_asset_path(src)) {
            // The attribute was decoded by start_tag_markup(), so entities must not be decoded a
            // second time.
            if (!alt.empty()) text(alt, false);
            return;
        }
        // The alternative text counts against the page's text.
        if (text_bytes_ + alt.size() > kMaxTextBytes) return stop();
        text_bytes_ += alt.size();
        Run r{Run::Kind::Picture,
              alt,
              style(),
              src,
              parse_length(t.attribute("width")),
              parse_length(t.attribute("height"))};
        // A picture outside text gets a block of its own, centred unless it says otherwise. If no
        // run is left, that block stays empty and run() removes it when closing.
        if (where_ == Where::None && !table_) {
            if (!open_block(BlockKind::Picture, align_of(t, Align::Center))) return;
            if (!take_run()) return;
            page_.blocks[block_].runs.push_back(std::move(r));
            close_block();
            return;
        }
        if (!ensure_container()) return;
        if (pending_space_) emit(' ', space_style_);
        if (!take_run()) return;
        runs()->push_back(std::move(r));
        pending_space_ = false;
        // Not 0 and not CJK, so a space after the picture is kept.
        last_ = kObject;
    }

    // ---- Blocks ---------------------------------------------------------------------------------------

    bool open_block(BlockKind kind, Align align) {
        // Closing comes first because it may erase the last block, which would shift the index
        // taken below.
        close_block();
        if (full_) return false;
        if (page_.blocks.size() >= kMaxBlocks) {
            stop();
            return false;
        }
        Block b;
        b.kind = kind;
        b.align = align;
        page_.blocks.push_back(std::move(b));
        block_ = page_.blocks.size() - 1;
        where_ = Where::Block;
        reset_spacing();
        return true;
    }

    void close_block() {
        if (where_ != Where::Block) return;
        Block& b = page_.blocks[block_];
        trim_breaks(b.runs);
        if (b.runs.empty()) page_.blocks.erase(page_.blocks.begin() + static_cast<long>(block_));
        where_ = Where::None;
        reset_spacing();
    }

    /// Text outside any block opens a paragraph, or a cell inside a table.
    bool ensure_container() {
        if (where_ != Where::None) return true;
        if (full_) return false;
        if (table_) {
            Tag none;
            open_cell(none, false);
        } else {
            open_block(BlockKind::Paragraph, Align::Left);
        }
        return where_ != Where::None;
    }

    // The runs that the next text goes to. The pointer goes stale when a block, row or cell is
    // added, so fetch it after ensure_container().
    std::vector<Run>* runs() {
        if (where_ == Where::Block) return &page_.blocks[block_].runs;
        if (where_ == Where::Cell) return &page_.blocks[*table_].rows.back().cells.back().runs;
        return nullptr;
    }

    static void trim_breaks(std::vector<Run>& runs) {
        while (!runs.empty() && runs.back().kind == Run::Kind::Break) runs.pop_back();
    }

    // ---- Tables ---------------------------------------------------------------------------------------

    void open_table() {
        if (table_) {
            // An inner table is not built: its rows become lines of the outer cell and its cells
            // words. The count pairs its end tags.
            if (nested_tables_ < kMaxNestedTables) ++nested_tables_;
            cell_break();
            return;
        }
        if (!open_block(BlockKind::Table, Align::Left)) return;
        table_ = block_;
        // With where_ left at Block, the next close_block() would find the table's own runs empty
        // and erase it.
        where_ = Where::None;
    }

    void open_row() {
        if (!table_) return;
        if (nested_tables_ > 0 && where_ == Where::Cell) return cell_break();
        close_cell();
        auto& rows = page_.blocks[*table_].rows;
        if (rows.empty() || !rows.back().cells.empty()) rows.emplace_back();
    }

    void open_cell(const Tag& t, bool header) {
        if (!table_) {
            mark_space();
            return;
        }
        if (nested_tables_ > 0 && where_ == Where::Cell) {
            // The cells of a table inside a cell are words of the outer cell.
            mark_space();
            return;
        }
        close_cell();
        if (full_) return;
        auto& rows = page_.blocks[*table_].rows;
        if (rows.empty()) rows.emplace_back();
        auto& cells = rows.back().cells;
        if (cells.size() >= kMaxColumns) {
            // A row too wide keeps its extra cells' text in its last cell.
            page_.truncated = true;
            where_ = Where::Cell;
            cell_inline_mark_ = inlines_.size();
            reset_spacing();
            // The real last character is not at hand, so the picture mark stands in: it is not 0,
            // so mark_space() takes effect and the joined text gets a gap. An empty cell gets
            // none.
            last_ = cells.back().runs.empty() ? 0 : kObject;
            mark_space();
            return;
        }
        if (cells_ >= kMaxCells) return stop();
        ++cells_;
        Cell c;
        c.header = header;
        c.align = align_of(t, Align::Left);
        cells.push_back(std::move(c));
        where_ = Where::Cell;
        cell_inline_mark_ = inlines_.size();
        reset_spacing();
    }

    void close_cell() {
        if (where_ != Where::Cell) return;
        trim_breaks(page_.blocks[*table_].rows.back().cells.back().runs);
        // Inline tags left open in a cell end with it, so an unclosed b does not make the next
        // cell bold.
        if (inlines_.size() > cell_inline_mark_) inlines_.resize(cell_inline_mark_);
        where_ = Where::None;
        reset_spacing();
    }

    void close_table() {
        close_cell();
        auto& rows = page_.blocks[*table_].rows;
        // Rows without cells go, but cells without text stay, as they hold their column's place.
        // If no row is left the whole table goes; it is still the last block, because no other is
        // opened while table_ is set.
        std::erase_if(rows, [](const Row& r) { return r.cells.empty(); });
        if (rows.empty()) page_.blocks.erase(page_.blocks.begin() + static_cast<long>(*table_));
        table_.reset();
        nested_tables_ = 0;
        where_ = Where::None;
        reset_spacing();
    }

    /// A block that starts inside a cell starts a new line of the cell.
    void cell_break() {
        if (where_ != Where::Cell) return;
        auto* rs = runs();
        if (!rs->empty() && rs->back().kind != Run::Kind::Break) line_break();
    }

    // ---- Text -----------------------------------------------------------------------------------------

    /// Page text; `entities` is false for text that was decoded already (an attribute's).
    void text(std::string_view raw, bool entities = true) {
        // White space is not written when met but noted, then written as one space before the next
        // visible character: "a", three spaces and "b" give "a b". At the start of a container it
        // is dropped because last_ is 0, and at the end because closing clears the note.
        for_each_code_point(
            raw,
            [&](uint32_t cp) {
                if (full_) return;
                if (is_space_cp(cp)) {
                    if (last_ != 0 && !pending_space_) {
                        pending_space_ = true;
                        space_style_ = style();
                    }
                    return;
                }
                if (!ensure_container()) return;
                if (pending_space_ && !(is_cjk(last_) && is_cjk(cp))) emit(' ', space_style_);
                pending_space_ = false;
                emit(cp);
                last_ = cp;
            },
            entities);
    }

    void emit_text(std::string_view s) {
        for_each_code_point(s, [&](uint32_t cp) { emit(cp); });
        last_ = ' ';
        pending_space_ = false;
    }

    void emit(uint32_t cp) { emit(cp, style()); }

    /// A space takes the look of the text it was written in.
    void emit(uint32_t cp, const Inline& look) {
        if (full_) return;
        std::string bytes;
        append_utf8(bytes, cp);
        if (text_bytes_ + bytes.size() > kMaxTextBytes) return stop();
        auto* rs = runs();
        if (!rs) return;
        // Characters of the same look share one run; a picture, a break or another look starts a
        // new one.
        if (rs->empty() || rs->back().kind != Run::Kind::Text || rs->back().style != look) {
            if (!take_run()) return;
            Run r;
            r.style = look;
            rs->push_back(std::move(r));
        }
        rs->back().text += bytes;
        text_bytes_ += bytes.size();
    }

    void line_break() {
        if (full_ || where_ == Where::None) return;
        auto* rs = runs();
        size_t trailing = 0;
        // Counts the breaks at the end of the runs. With text and two breaks there, trailing is 2
        // and a third is refused.
        for (size_t k = rs->size(); k-- > 0 && (*rs)[k].kind == Run::Kind::Break;) ++trailing;
        if (trailing >= 2) return; // one empty line at most
        if (!take_run()) return;
        rs->push_back(Run{Run::Kind::Break, {}, style(), {}, 0, 0});
        // Drops white space on both sides of the break: the one waiting before it and, through
        // last_ = 0, what follows.
        pending_space_ = false;
        last_ = 0;
    }

    bool take_run() {
        if (runs_ >= kMaxRuns) {
            stop();
            return false;
        }
        ++runs_;
        return true;
    }

    // Parts words where a tag stands for a gap, under the same rule as white space in text(): none
    // at the start, and never two together.
    void mark_space() {
        if (last_ == 0 || pending_space_) return;
        pending_space_ = true;
        space_style_ = style();
    }

    void reset_spacing() {
        pending_space_ = false;
        last_ = 0;
    }

    // Ends parsing for good: run() leaves its loop and the emitting methods return early, but open
    // containers are still closed and trimmed.
    void stop() {
        full_ = true;
        page_.truncated = true;
    }

    std::string_view in_;
    size_t pos_ = 0;
    Page page_;

    Where where_ = Where::None;
    size_t block_ = 0;
    std::optional<size_t> table_;
    int nested_tables_ = 0;
    size_t cell_inline_mark_ = 0;
    std::vector<OpenInline> inlines_;
    std::vector<List> lists_;
    size_t lists_overflow_ = 0;

    bool pending_space_ = false;
    Inline space_style_;
    uint32_t last_ = 0; // the last character of the current container, 0 at its start or after a break

    // Totals over the whole page; they are not lowered when trailing breaks are trimmed.
    size_t text_bytes_ = 0, runs_ = 0, cells_ = 0;
    bool full_ = false;
};

int hex_value(char c) {
    c = lower(c);
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

Page parse(std::string_view html) { return Parser(html).run(); }

std::optional<Color3B> parse_color(std::string_view text) {
    std::string s = lowered(trim(text));
    if (!s.empty() && s[0] == '#') {
        std::string_view h = std::string_view(s).substr(1);
        if (h.size() != 3 && h.size() != 6) return std::nullopt;
        for (char c : h)
            if (hex_value(c) < 0) return std::nullopt;
        // A short digit d stands for dd, which is d * 17: "#f80" gives 255, 136, 0, the same as
        // "#ff8800".
        auto channel = [&](size_t k) {
            if (h.size() == 3) return static_cast<uint8_t>(hex_value(h[k]) * 17);
            return static_cast<uint8_t>(hex_value(h[2 * k]) * 16 + hex_value(h[2 * k + 1]));
        };
        return Color3B{channel(0), channel(1), channel(2)};
    }
    if (s.starts_with("rgb(") && s.ends_with(")")) {
        std::string_view body = std::string_view(s).substr(4, s.size() - 5);
        std::array<int, 3> v{};
        for (size_t k = 0; k < 3; ++k) {
            size_t comma = body.find(',');
            // A comma must follow the first two parts and not the third, so two or four numbers
            // are refused.
            if ((comma == std::string_view::npos) != (k == 2)) return std::nullopt;
            std::string_view part = trim(body.substr(0, comma));
            // Three digits at most keep n under 1000; signs, percentages and decimals fail the
            // digit test.
            if (part.empty() || part.size() > 3) return std::nullopt;
            int n = 0;
            for (char c : part) {
                if (!is_digit(c)) return std::nullopt;
                n = n * 10 + (c - '0');
            }
            if (n > 255) return std::nullopt;
            v[k] = n;
            body = comma == std::string_view::npos ? std::string_view{} : body.substr(comma + 1);
        }
        return Color3B{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
    }
    struct Named {
        std::string_view name;
        Color3B color;
    };
    static constexpr std::array<Named, 16> kNames{{
        {"black", {0, 0, 0}},
        {"white", {255, 255, 255}},
        {"red", {255, 0, 0}},
        {"green", {0, 128, 0}},
        {"blue", {0, 0, 255}},
        {"gray", {128, 128, 128}},
        {"grey", {128, 128, 128}},
        {"orange", {255, 165, 0}},
        {"gold", {255, 215, 0}},
        {"brown", {165, 42, 42}},
        {"maroon", {128, 0, 0}},
        {"navy", {0, 0, 128}},
        {"teal", {0, 128, 128}},
        {"purple", {128, 0, 128}},
        {"olive", {128, 128, 0}},
        {"silver", {192, 192, 192}},
    }};
    for (auto& n : kNames)
        if (n.name == s) return n.color;
    return std::nullopt;
}

bool is_asset_path(std::string_view path) {
    // The path must be relative. The characters allowed leave out ':', '%' and the backslash, so
    // an address with a scheme or an escaped path fails.
    if (path.empty() || path.size() > kMaxAssetPath || path.front() == '/') return false;
    for (char c : path)
        if (!is_alnum(c) && c != '_' && c != '-' && c != '.' && c != '/') return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Refuses "a//b", "a/" and steps such as "ui/../a", where the second segment is "..".
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string plain_text(const std::vector<Run>& runs) {
    // Runs join without a separator, as spaces between words are already in their text; a break
    // becomes one newline.
    std::string out;
    for (auto& r : runs) out += r.kind == Run::Kind::Break ? std::string("\n") : r.text;
    return out;
}

} // namespace engine::html
