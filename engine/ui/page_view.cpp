/*
 * Lays a parsed page out as scene nodes for one view width and scrolls it. Runs become atoms,
 * atoms become lines, and lines or table rows become pieces whose tops are measured downwards.
 * relayout() then hangs the pieces in groups under the inner node and turns the tops into y-up
 * positions. Text styles travel as indices into one list shared by the whole layout. Visibility is
 * worked out from the inner node's position, so hide_out_of_sight() has to run after that position
 * changes.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/ui/draw_node.h"
#include "engine/ui/image_view.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using html::BlockKind;
using html::Run;

constexpr float kTextHeightFactor = 1.3f; // a Text node's own line height
// Added to a picture's height when it sets the height of its line; as the picture is centred in
// the line, 4 units stay free above and below it.
constexpr float kPictureLineGap = 8;
// Deeper list items keep the indent of this level: levels 3 and 5 both start four indents in.
constexpr int kMaxIndentLevels = 3;
// Piece i belongs to group i / 32. relayout() fills the groups by this rule and
// hide_out_of_sight() finds a group's pieces by it, so both must change together.
constexpr size_t kPiecesPerChunk = 32;

// Expects one whole UTF-8 character and goes by its byte count alone, without checking the lead
// byte. The bytes E4 B8 AD give 4 << 12 | 0x38 << 6 | 0x2D = 0x4E2D. An empty or overlong string
// gives U+FFFD.
uint32_t code_point(const std::string& ch) {
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(ch[k])); };
    switch (ch.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default:
            return 0xFFFD;
    }
}

// Wide characters are atoms of their own, so a line may break beside them; narrow ones join into
// words. The ellipsis and the em dash are counted as wide here.
bool is_wide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF) || cp == 0x2026 || cp == 0x2014;
}

/// Marks that may not begin a line (they stay with the character before them).
bool is_closing(uint32_t cp) {
    static constexpr uint32_t kMarks[] = {0xFF0C, 0x3002, 0x3001, 0xFF1B, 0xFF1A, 0xFF01, 0xFF1F, 0xFF09, 0x300B,
                                          0x300D, 0x300F, 0x201D, 0x2019, 0x2026, 0xFF05, 0x3011, 0x00B7, ',',
                                          '.',    ';',    ':',    '!',    '?',    ')',    ']',    '%'};
    return std::find(std::begin(kMarks), std::end(kMarks), cp) != std::end(kMarks);
}

/// Marks that may not end a line (they stay with the character after them).
bool is_opening(uint32_t cp) {
    static constexpr uint32_t kMarks[] = {0xFF08, 0x300A, 0x300C, 0x300E, 0x201C, 0x2018, 0x3010, '(', '['};
    return std::find(std::begin(kMarks), std::end(kMarks), cp) != std::end(kMarks);
}

/// Widths of texts and sizes of pictures, measured once per layout.
class Measurer {
public:
    /// A picture's own size in design units; {0, 0} when it is missing.
    Size natural_size(const std::string& src) {
        // A missing picture is remembered as {0, 0} too, so a source is loaded at most once per
        // layout.
        if (auto it = pictures_.find(src); it != pictures_.end()) return it->second;
        SpriteFrame frame = load_picture(src);
        Size s = frame ? frame.rect.size : Size{};
        pictures_.emplace(src, s);
        return s;
    }

    float width(const std::string& s, const TextStyle& st) {
        // The key holds what the width depends on: font, weight, the raw bytes of the size, then
        // the text. Colour is left out, since it does not change a width, so texts differing only
        // in colour share an entry.
        std::string key = st.font;
        key += st.bold ? 'b' : 'r';
        char size[sizeof(float)];
        std::memcpy(size, &st.size, sizeof size);
        key.append(size, sizeof size);
        key += s;
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        float w;
        if (Renderer* r = Director::instance().renderer()) {
            w = r->measure_text(s, st);
        } else {
            // Without a backend (logic tests), as a Text measures: wide characters take an em, narrow ones half.
            w = 0;
            // At size 20 the text "8冲" comes to 11 + 20 = 31.
            for (auto& ch : utf8_characters(s)) w += st.size * (ch.size() > 1 ? 1.0f : 0.55f);
        }
        cache_.emplace(std::move(key), w);
        return w;
    }

private:
    std::unordered_map<std::string, float> cache_;
    std::unordered_map<std::string, Size> pictures_;
};

// The smallest thing that line breaking moves about. Atoms are built by position in braces, so the
// order of the fields matters to the code below.
struct Atom {
    enum class Kind { Word, Space, Picture, Break };
    Kind kind = Kind::Word;
    std::string text; // Word, Space; Picture: its source
    // An index into Styles. Pictures carry 0 as a filler, so check the kind before using it.
    size_t style = 0;
    float width = 0, height = 0;
    bool glue = false; // no line break before this atom
};

/// The text styles of one layout, referred to by index.
class Styles {
public:
    // Equal styles get the same index, so comparing two indices tells whether two texts look
    // alike; break_lines() joins texts on that basis. Indices stay valid because the list only
    // grows, but a reference from operator[] may dangle after the next call of this.
    size_t intern(const TextStyle& s) {
        for (size_t i = 0; i < list_.size(); ++i)
            if (list_[i] == s) return i;
        list_.push_back(s);
        return list_.size() - 1;
    }
    const TextStyle& operator[](size_t i) const { return list_[i]; }

private:
    std::vector<TextStyle> list_;
};

Color4B opaque(Color3B c) { return {c.r, c.g, c.b, 255}; }

/// The size a picture takes: its page size or its own, scaled down to `room`; {0, 0} when it has neither.
Size picture_size(const Run& run, float room, Measurer& measure) {
    Size natural = measure.natural_size(run.src);
    float w = run.width, h = run.height;
    // A side that the page left out follows from the picture's own proportions. With width 600
    // given and a 300x150 picture, the height becomes 600 * 150 / 300 = 300. If the picture is
    // missing, the result is 0 and the picture is dropped, unless the page gave both sides.
    if (w <= 0 && h <= 0) {
        w = natural.width;
        h = natural.height;
    } else if (h <= 0) {
        h = natural.width > 0 ? w * natural.height / natural.width : 0;
    } else if (w <= 0) {
        w = natural.height > 0 ? h * natural.width / natural.height : 0;
    }
    if (w <= 0 || h <= 0) return {};
    // Only the width is limited. In a room of 400 the 600x300 picture from above becomes 400x200.
    if (room > 0 && w > room) {
        h *= room / w;
        w = room;
    }
    return {w, h};
}

// Turns runs into atoms and marks where a line must not break. The style list and the measurer are
// borrowed from the layout, so indices and cached widths are shared between blocks.
class AtomMaker {
public:
    AtomMaker(Styles& styles, Measurer& measure) : styles_(styles), measure_(measure) {}

    std::vector<Atom> make(const std::vector<Run>& runs, const TextStyle& base, float room) {
        std::vector<Atom> atoms;
        // Reset for each call, so a word left open by an earlier text does not go on in this one.
        narrow_open_ = false;
        for (auto& run : runs) {
            // A picture or a line break ends the current word, even when narrow characters stand
            // on both sides of it.
            if (run.kind != Run::Kind::Text) narrow_open_ = false;
            if (run.kind == Run::Kind::Break) {
                atoms.push_back({Atom::Kind::Break, {}, styles_.intern(base), 0, 0, false});
                continue;
            }
            if (run.kind == Run::Kind::Picture) {
                Size s = picture_size(run, room, measure_);
                // A picture without a size leaves no atom at all, and so no gap in the line.
                if (s.width > 0) atoms.push_back({Atom::Kind::Picture, run.src, 0, s.width, s.height, false});
                continue;
            }
            TextStyle st = base;
            if (run.style.bold) st.bold = true;
            if (run.style.color) st.color = opaque(*run.style.color);
            add_text(atoms, run.text, styles_.intern(st));
        }
        // Widths are measured after all runs are read, because a word atom keeps growing while
        // characters are added. split_long_words() needs them, so it comes last.
        for (auto& a : atoms)
            if (a.kind == Atom::Kind::Word || a.kind == Atom::Kind::Space)
                a.width = measure_.width(a.text, styles_[a.style]);
        return split_long_words(std::move(atoms), room);
    }

private:
    void add_text(std::vector<Atom>& atoms, const std::string& text, size_t style) {
        for (auto& ch : utf8_characters(text)) {
            uint32_t cp = code_point(ch);
            Atom* prev = atoms.empty() ? nullptr : &atoms.back();
            // Only a word can be continued or glued to; after a space, picture or break the next
            // character starts freely.
            bool prev_word = prev && prev->kind == Atom::Kind::Word && !prev->text.empty();
            if (ch == " ") {
                atoms.push_back({Atom::Kind::Space, ch, style, 0, 0, false});
                narrow_open_ = false;
                continue;
            }
            bool wide = is_wide(cp);
            if (!wide && narrow_open_ && prev_word) {
                // A narrow word goes on, also into another style ("<b>ab</b>cd" is one word).
                if (prev->style == style)
                    prev->text += ch;
                else
                    atoms.push_back({Atom::Kind::Word, ch, style, 0, 0, true});
                continue;
            }
            // Looks at the last character of the previous atom, which may come from an earlier
            // run, so a bracket stays with its text across a change of style.
            bool after_opening = prev_word && is_opening(code_point(utf8_characters(prev->text).back()));
            bool glue = is_closing(cp) || after_opening;
            // A count keeps its unit: "8冲", "2倍".
            if (wide && prev_word && prev->text.back() >= '0' && prev->text.back() <= '9') glue = true;
            atoms.push_back({Atom::Kind::Word, ch, style, 0, 0, glue});
            // An opening mark does not open a word: in "(ab" the bracket is one atom and "ab" the
            // next, held together by glue. A wide character closes the word, so a narrow one after
            // it starts a new atom.
            narrow_open_ = !wide && !is_opening(cp);
        }
    }

    /// A word wider than the line is broken between its characters.
    std::vector<Atom> split_long_words(std::vector<Atom> atoms, float room) {
        // When no word is too wide, the list is handed back as it came. The size test is in bytes,
        // so a single wide character gets through it; splitting that one just yields the same
        // character again.
        bool any = false;
        for (auto& a : atoms) any = any || (a.kind == Atom::Kind::Word && a.width > room && a.text.size() > 1);
        if (!any) return atoms;
        std::vector<Atom> out;
        out.reserve(atoms.size());
        for (auto& a : atoms) {
            if (a.kind != Atom::Kind::Word || a.width <= room || a.text.size() <= 1) {
                out.push_back(std::move(a));
                continue;
            }
            bool first = true;
            for (auto& ch : utf8_characters(a.text)) {
                // The first character inherits the word's glue to what stands before it. The
                // others get none, which is what lets the line break between them.
                Atom piece{Atom::Kind::Word, ch, a.style, measure_.width(ch, styles_[a.style]), 0, first && a.glue};
                out.push_back(std::move(piece));
                first = false;
            }
        }
        return out;
    }

    Styles& styles_;
    Measurer& measure_;
    bool narrow_open_ = false;
};

/// A piece of a laid-out line: a text in one style, or a picture.
struct Segment {
    bool picture = false;
    std::string text; // or the picture's source
    size_t style = 0;
    float x = 0, width = 0, height = 0;
};

// The width includes inner spaces but none at the ends, so centred and right-aligned lines sit
// where their visible content does.
struct Line {
    std::vector<Segment> segments;
    float width = 0, height = 0;
};

float advance_of(const TextStyle& s, float spacing) { return s.size * spacing; }

/// Greedy line breaking of atoms into lines no wider than `room` (a single atom wider than that overflows).
std::vector<Line> break_lines(const std::vector<Atom>& atoms, const Styles& styles, const TextStyle& base, float room,
                              float spacing) {
    std::vector<Line> lines;
    std::vector<const Atom*> line;
    float width = 0; // spaces included

    // Turns the collected atoms into one finished line and resets the collector. Neighbouring
    // texts of one style are merged into one segment, which later becomes one node.
    auto finish = [&] {
        // Spaces at either end of a line take no room.
        while (!line.empty() && line.back()->kind == Atom::Kind::Space) line.pop_back();
        Line out;
        bool fresh = false; // the next text starts a segment of its own
        for (size_t k = 0; k < line.size(); ++k) {
            const Atom* a = line[k];
            if (a->kind == Atom::Kind::Space) {
                // A space between two texts of one style stays inside the text; any other space is only room, so
                // that no text ends or starts in a space (which its picture would not show).
                bool inside = !out.segments.empty() && !out.segments.back().picture &&
                              out.segments.back().style == a->style && k + 1 < line.size() &&
                              line[k + 1]->kind == Atom::Kind::Word && line[k + 1]->style == a->style && !fresh;
                if (inside) {
                    out.segments.back().text += a->text;
                    out.segments.back().width += a->width;
                } else {
                    // The space between "a" and a bold "b" lands here: the width below still
                    // grows, so the next segment starts further right, but neither text contains
                    // the space.
                    fresh = true;
                }
                out.width += a->width;
                continue;
            }
            if (a->kind == Atom::Kind::Picture) {
                out.segments.push_back({true, a->text, 0, out.width, a->width, a->height});
                out.height = std::max(out.height, a->height + kPictureLineGap);
            } else {
                const TextStyle& st = styles[a->style];
                if (!fresh && !out.segments.empty() && !out.segments.back().picture &&
                    out.segments.back().style == a->style) {
                    out.segments.back().text += a->text;
                    out.segments.back().width += a->width;
                } else {
                    out.segments.push_back(
                        {false, a->text, a->style, out.width, a->width, st.size * kTextHeightFactor});
                }
                // The tallest atom sets the line's height, so one picture or a larger text makes
                // room for the whole line.
                out.height = std::max(out.height, advance_of(st, spacing));
            }
            fresh = false;
            out.width += a->width;
        }
        // A line with no atoms, as from two breaks in a row, still takes the height of the base
        // style.
        if (out.height <= 0) out.height = advance_of(base, spacing);
        lines.push_back(std::move(out));
        line.clear();
        width = 0;
    };

    for (size_t i = 0; i < atoms.size();) {
        const Atom& a = atoms[i];
        // A break closes the line even when it is empty. One at the very end of the text adds no
        // further line, because nothing is collected after it.
        if (a.kind == Atom::Kind::Break) {
            finish();
            ++i;
            continue;
        }
        if (a.kind == Atom::Kind::Space) {
            // A space is never the first atom of a line, so text that wraps does not start
            // indented.
            if (!line.empty()) {
                line.push_back(&a);
                width += a.width;
            }
            ++i;
            continue;
        }
        // A unit: this atom and the ones glued to it, as long as they fit a line.
        size_t j = i + 1;
        // With 70 of 100 units used, "8" and a glued "冲" of 11 and 20 come to 101, so both move to
        // the next line. If glued atoms together exceed the room, the unit stops early and the
        // rest starts a unit of its own; glue gives way there.
        float unit = a.width;
        while (j < atoms.size() && atoms[j].glue && atoms[j].kind == Atom::Kind::Word &&
               unit + atoms[j].width <= room) {
            unit += atoms[j].width;
            ++j;
        }
        // The test on an empty line is needed: a unit wider than the room is placed on a line by
        // itself instead of closing empty lines.
        if (!line.empty() && width + unit > room) finish();
        for (size_t k = i; k < j; ++k) {
            line.push_back(&atoms[k]);
            width += atoms[k].width;
        }
        i = j;
    }
    // An empty text still yields one line, so callers can count on at least one.
    if (!line.empty() || lines.empty()) finish();
    return lines;
}

/// Widest unbreakable unit and widest unbroken line of atoms: a table column's least and natural width.
std::pair<float, float> extent(const std::vector<Atom>& atoms) {
    // This must follow the same rules for glue as break_lines(), or a column could be made too
    // narrow for its units. For words of 30 and 50 with a space of 10 the result is {50, 90}.
    float least = 0, natural = 0, unit = 0, line = 0;
    for (auto& a : atoms) {
        if (a.kind == Atom::Kind::Break) {
            natural = std::max(natural, line);
            line = 0;
            unit = 0;
            continue;
        }
        line += a.width;
        if (a.kind == Atom::Kind::Space) {
            unit = 0;
            continue;
        }
        // An unglued atom starts a new unit; a glued one widens the current unit.
        unit = a.glue ? unit + a.width : a.width;
        least = std::max(least, unit);
    }
    return {least, std::max(natural, line)};
}

float lines_height(const std::vector<Line>& lines) {
    float h = 0;
    for (auto& l : lines) h += l.height;
    return h;
}

// Content wider than the room gets 0 for each alignment, so it overflows to the right and its
// beginning stays in place.
float aligned_x(html::Align align, float room, float width) {
    if (align == html::Align::Center) return std::max(0.0f, (room - width) / 2);
    if (align == html::Align::Right) return std::max(0.0f, room - width);
    return 0;
}

/// Puts a line's texts and pictures into `parent`, the line's left edge at x and its bottom at y (y up).
void add_line_nodes(Node* parent, const Line& line, const Styles& styles, float x, float y) {
    for (auto& s : line.segments) {
        if (s.picture) {
            auto img = ImageView::create(s.text);
            img->set_anchor({0, 0});
            img->set_content_size({s.width, s.height});
            // Centred in the line's height, as are the texts below, so small text stands level
            // with the middle of a tall picture.
            img->set_position(x + s.x, y + (line.height - s.height) / 2);
            parent->add_child(img.get());
            continue;
        }
        const TextStyle& st = styles[s.style];
        auto t = Text::create(s.text, st.size, st.font);
        t->set_font(st.font, st.bold);
        t->set_text_color(st.color);
        t->set_anchor({0, 0});
        // Uses the height the node reports rather than the segment's, so the text is centred by
        // its real size.
        t->set_position(x + s.x, y + (line.height - t->content_size().height) / 2);
        parent->add_child(t.get());
    }
}

/// Builds the pieces of a page for one width. Tops are measured downwards from the content's top edge.
class PageLayout {
public:
    // The part of a page that is shown or hidden as a whole: a line, a picture, a table row or the
    // title's ornament.
    struct Piece {
        RefPtr<Node> node;
        float top, height;
    };

    PageLayout(const PageLook& look, float width) : look_(look), room_(width - 2 * look.margin) {}

    // Walks the blocks once with y_ as the running depth. Each block method adds its pieces at y_
    // and moves y_ past them; the gaps between blocks are added here, so the methods must not add
    // their own.
    void lay_out(const html::Page& page, std::vector<Piece>& pieces, std::vector<PageView::LaidBlock>& laid,
                 float& height) {
        y_ = look_.top;
        pieces_ = &pieces;
        for (size_t i = 0; i < page.blocks.size(); ++i) {
            const html::Block& b = page.blocks[i];
            // The space above a heading comes on top of the gap already left by the block before
            // it, and the first block gets none. It is added before `top` is taken, so it does not
            // count as part of the heading.
            if (b.kind == BlockKind::Heading && i > 0) y_ += b.level == 1 ? 28 : b.level == 2 ? 24 : 14;
            float top = y_;
            switch (b.kind) {
                case BlockKind::Heading:
                    heading(b);
                    break;
                case BlockKind::Paragraph:
                    paragraph(b);
                    break;
                case BlockKind::ListItem:
                    list_item(b);
                    break;
                case BlockKind::Table:
                    table(b);
                    break;
                case BlockKind::Picture:
                    picture(b);
                    break;
            }
            // Written for every block, also one that produced no piece, so entry i belongs to
            // block i; such a block has height 0.
            laid.push_back({b.kind, top, y_ - top});
            bool list_goes_on = b.kind == BlockKind::ListItem && i + 1 < page.blocks.size() &&
                                page.blocks[i + 1].kind == BlockKind::ListItem;
            // A heading stays close to what it introduces, and items that follow each other stay
            // closer than separate blocks. The last item of a list gets the full block gap.
            y_ += b.kind == BlockKind::Heading ? 12 : list_goes_on ? 6 : look_.block_gap;
        }
        height = page.blocks.empty() ? 0 : y_ + look_.bottom;
    }

private:
    TextStyle body(float size) const {
        TextStyle s;
        s.font = "sans";
        s.size = size;
        s.color = opaque(look_.ink);
        return s;
    }

    // Takes its top from y_ but does not advance it, so the caller adds the height afterwards. The
    // node's y is a filler until place_pieces() knows the full content height.
    RefPtr<Node> new_piece(float x, float width, float height) {
        auto n = Node::create();
        n->set_content_size({width, height});
        n->set_position(x, 0);
        pieces_->push_back({n, y_, height});
        return n;
    }

    /// Lines as pieces of their own, starting at the current depth, each shifted by its alignment.
    void line_pieces(const std::vector<Line>& lines, float x, float room, html::Align align) {
        for (auto& l : lines) {
            auto n = new_piece(x, room, l.height);
            add_line_nodes(n.get(), l, styles_, aligned_x(align, room, l.width), 0);
            y_ += l.height;
        }
    }

    void heading(const html::Block& b) {
        // The level is an index into heading_sizes below, so it is kept within 1 to 3.
        int level = std::clamp(b.level, 1, 3);
        TextStyle st = body(look_.heading_sizes[level - 1]);
        st.font = "serif";
        st.bold = true;
        if (level == 2) st.color = opaque(look_.heading);
        // A second-level heading moves right by 20 units to make room for the bar, and its text
        // has that much less room to wrap in.
        float bar = level == 2 ? 20 : 0;
        float room = room_ - bar;
        auto atoms = AtomMaker(styles_, measure_).make(b.runs, st, room);
        auto lines = break_lines(atoms, styles_, st, room, 1.35f);
        // The page's title is centred whatever alignment the block asks for.
        html::Align align = level == 1 ? html::Align::Center : b.align;
        float top = y_;
        line_pieces(lines, look_.margin + bar, room, align);
        if (level == 2 && !pieces_->empty()) {
            // A gold bar beside the heading's lines.
            auto mark = DrawNode::create();
            float h = y_ - top;
            mark->draw_solid_rect({0, 10}, {6, h - 10}, look_.accent);
            // line_pieces() added one piece per line, so the heading's first line lies
            // lines.size() pieces from the end. This must be looked up before any further piece is
            // added.
            Piece& first = (*pieces_)[pieces_->size() - lines.size()];
            // The bar hangs from the first line but spans them all. With two lines of 30, h is 60
            // and the bar's origin lies at 30 - 60 = -30, the bottom of the second line; the bar
            // itself then leaves 10 units free at either end.
            mark->set_position(-bar, first.height - h);
            first.node->add_child(mark.get());
        }
        if (level == 1) {
            // An ornament under the page's title: a gold rule with a diamond at its middle.
            float w = std::min(room_, 220.0f), cx = room_ / 2;
            auto n = new_piece(look_.margin, room_, 24);
            auto d = DrawNode::create();
            d->draw_solid_rect({cx - w / 2, 11}, {cx - 10, 13}, look_.accent);
            d->draw_solid_rect({cx + 10, 11}, {cx + w / 2, 13}, look_.accent);
            d->draw_polygon({{cx, 4}, {cx + 7, 12}, {cx, 20}, {cx - 7, 12}}, look_.accent);
            n->add_child(d.get());
            y_ += 24;
        }
    }

    void paragraph(const html::Block& b) {
        TextStyle st = body(look_.body_size);
        auto atoms = AtomMaker(styles_, measure_).make(b.runs, st, room_);
        line_pieces(break_lines(atoms, styles_, st, room_, look_.line_spacing), look_.margin, room_, b.align);
    }

    void list_item(const html::Block& b) {
        TextStyle st = body(look_.body_size);
        float x = look_.margin + look_.indent * static_cast<float>(std::min(b.level, kMaxIndentLevels) + 1);
        // The item's right edge stays at the page's right margin however deep it is nested. The
        // lower limit of one body size keeps the room positive in a very narrow view.
        float room = std::max(look_.body_size, look_.margin + room_ - x);
        auto atoms = AtomMaker(styles_, measure_).make(b.runs, st, room);
        auto lines = break_lines(atoms, styles_, st, room, look_.line_spacing);
        size_t first = pieces_->size();
        line_pieces(lines, x, room, b.align);
        if (pieces_->size() == first) return;
        // The marker stands left of the first line, its right edge 12 units before the text.
        TextStyle mark = st;
        std::string text;
        if (b.ordered) {
            text = std::to_string(b.number) + ".";
        } else {
            text = b.level == 0 ? "•" : "◦";
            mark.bold = true;
            mark.color = opaque(look_.bullet);
        }
        auto t = Text::create(text, mark.size, mark.font);
        t->set_font(mark.font, mark.bold);
        t->set_text_color(mark.color);
        t->set_anchor({1, 0.5f});
        // The marker becomes a child of the first line's piece, so it moves and disappears with
        // that line, and a wrapped item has one marker.
        Piece& p = (*pieces_)[first];
        t->set_position(-12, p.height / 2);
        p.node->add_child(t.get());
    }

    void picture(const html::Block& b) {
        if (b.runs.empty()) return;
        Size s = picture_size(b.runs.front(), room_, measure_);
        // A picture of no known size adds no piece and leaves y_ alone; lay_out() still adds the
        // gap after it.
        if (s.width <= 0) return;
        auto n = new_piece(look_.margin, room_, s.height);
        auto img = ImageView::create(b.runs.front().src);
        img->set_anchor({0, 0});
        img->set_content_size(s);
        img->set_position(aligned_x(b.align, room_, s.width), 0);
        n->add_child(img.get());
        y_ += s.height;
    }

    void table(const html::Block& b) {
        size_t columns = 0;
        // Rows may differ in length; the longest one decides. Shorter rows still get backgrounds
        // and borders across all columns.
        for (auto& r : b.rows) columns = std::max(columns, r.cells.size());
        if (columns == 0) return;
        const float pad = look_.cell_padding_x, pad_y = look_.cell_padding_y, bw = look_.border_width;
        TextStyle st = body(look_.table_size);
        auto cell_style = [&](const html::Cell& c) {
            TextStyle s = st;
            s.bold = c.header;
            return s;
        };

        // Column widths from each column's least and natural widths, filling the room.
        std::vector<float> least(columns, 2 * pad), natural(columns, 2 * pad);
        for (auto& r : b.rows) {
            for (size_t c = 0; c < r.cells.size(); ++c) {
                auto atoms =
                    AtomMaker(styles_, measure_).make(r.cells[c].runs, cell_style(r.cells[c]), room_ - 2 * pad);
                auto [l, n] = extent(atoms);
                // A short text is not broken ("冲数", "每张 2"), a long one may be.
                if (n <= 5.5f * look_.table_size) l = n;
                least[c] = std::max(least[c], l + 2 * pad);
                natural[c] = std::max(natural[c], n + 2 * pad);
            }
        }
        float sum_least = 0, sum_natural = 0;
        for (size_t c = 0; c < columns; ++c) {
            sum_least += least[c];
            sum_natural += natural[c];
        }
        std::vector<float> widths(columns);
        // There are three cases. If the natural widths fit, the spare room is shared in
        // proportion: 100 and 200 in a room of 600 become 200 and 400. If even the least widths do
        // not fit, they are shrunk alike. Otherwise the room beyond the least widths goes to the
        // columns that want more: least 100 and 100, natural 200 and 400, room 400 give 150 and
        // 250. There the natural sum exceeds the least sum, so the divisor is above zero.
        for (size_t c = 0; c < columns; ++c) {
            if (sum_natural <= room_)
                widths[c] = natural[c] + (room_ - sum_natural) * natural[c] / sum_natural;
            else if (sum_least >= room_)
                widths[c] = least[c] * room_ / sum_least;
            else
                widths[c] = least[c] + (room_ - sum_least) * (natural[c] - least[c]) / (sum_natural - sum_least);
        }
        // Running sums: column c spans left[c] to left[c + 1], and the last entry is the table's
        // right edge.
        std::vector<float> left(columns + 1, 0);
        for (size_t c = 0; c < columns; ++c) left[c + 1] = left[c] + widths[c];

        size_t body_row = 0;
        for (size_t ri = 0; ri < b.rows.size(); ++ri) {
            const html::Row& row = b.rows[ri];
            // A row without cells counts as a header row as well, since all_of is true for an
            // empty range.
            bool header_row = std::all_of(row.cells.begin(), row.cells.end(), [](auto& c) { return c.header; });
            std::vector<std::vector<Line>> cells(row.cells.size());
            // The row is at least one text line high, even when its cells are empty.
            float content = advance_of(st, 1.4f);
            for (size_t c = 0; c < row.cells.size(); ++c) {
                float room = std::max(1.0f, widths[c] - 2 * pad);
                TextStyle s = cell_style(row.cells[c]);
                auto atoms = AtomMaker(styles_, measure_).make(row.cells[c].runs, s, room);
                cells[c] = break_lines(atoms, styles_, s, room, 1.4f);
                content = std::max(content, lines_height(cells[c]));
            }
            float h = content + 2 * pad_y;
            bool last = ri + 1 == b.rows.size();
            // Each row is a piece of its own, so the rows of a long table can be hidden
            // separately. Rows draw their upper border, and the last one is made higher to hold
            // the closing border.
            auto n = new_piece(look_.margin, room_, h + (last ? bw : 0));
            float base = last ? bw : 0; // the bottom border of the table lies below the last row
            auto frame = DrawNode::create();
            // The stripes count body rows only, so a header row between them does not upset the
            // alternation.
            Color4B plain = header_row || body_row % 2 == 0 ? look_.body_cell : Color4B{0xfb, 0xf5, 0xe6, 255};
            for (size_t c = 0; c < columns; ++c) {
                bool header = c < row.cells.size() && row.cells[c].header;
                frame->draw_solid_rect({left[c], base}, {left[c + 1], base + h}, header ? look_.header_cell : plain);
            }
            frame->draw_solid_rect({0, base + h - bw}, {room_, base + h}, look_.border);
            if (last) frame->draw_solid_rect({0, 0}, {room_, bw}, look_.border);
            for (size_t c = 0; c <= columns; ++c) {
                // Inner borders are centred on the column edge, while the outer two are pushed
                // inwards. With a border of 2 and a room of 400 they cover 0 to 2 and 398 to 400.
                float x = std::clamp(left[c] - bw / 2, 0.0f, room_ - bw);
                frame->draw_solid_rect({x, 0}, {x + bw, base + h}, look_.border);
            }
            n->add_child(frame.get());
            for (size_t c = 0; c < row.cells.size(); ++c) {
                float room = std::max(1.0f, widths[c] - 2 * pad);
                float block = lines_height(cells[c]);
                // For h = 60 and two lines of 20, y starts at 50 and the lines get their bottoms
                // at 30 and 10.
                float y = base + h - (h - block) / 2; // the cell's lines, centred in the row
                for (auto& l : cells[c]) {
                    y -= l.height;
                    // In a header row, Left is also the default value, so it is taken as no choice
                    // and the text is centred; Center and Right are kept.
                    html::Align align = header_row && row.cells[c].align == html::Align::Left ? html::Align::Center
                                                                                              : row.cells[c].align;
                    add_line_nodes(n.get(), l, styles_, left[c] + pad + aligned_x(align, room, l.width), y);
                }
            }
            if (!header_row) ++body_row;
            y_ += h + (last ? bw : 0);
        }
    }

    // Borrowed, not copied: the look has to outlive the layout, which relayout() ensures by using
    // the layout as a temporary.
    const PageLook& look_;
    float room_;
    float y_ = 0;
    std::vector<Piece>* pieces_ = nullptr;
    Styles styles_;
    Measurer measure_;
};

} // namespace

RefPtr<PageView> PageView::create() { return RefPtr<PageView>::adopt(new PageView); }

PageView::PageView() : ScrollView(Direction::Vertical) {}

bool PageView::load_file(const std::string& path) {
    // Holds a reference of its own for the length of the call, so the view survives a callback
    // that lets go of it.
    RefPtr<PageView> keep(this);
    path_ = path;
    notify(LoadEvent::Started);
    // Only a page of the app's own: a path below the asset root.
    auto text = html::is_asset_path(path) ? Director::instance().files().read_text(path) : std::nullopt;
    if (!text) {
        Director::instance().report_missing_asset(path);
        // A failed load empties the view instead of leaving the old page, but path_ keeps the path
        // that was asked for.
        show({});
        notify(LoadEvent::Failed);
        return false;
    }
    show(html::parse(*text));
    notify(LoadEvent::Finished);
    return true;
}

void PageView::load_html(std::string_view html) {
    RefPtr<PageView> keep(this);
    path_.clear();
    notify(LoadEvent::Started);
    show(html::parse(html));
    notify(LoadEvent::Finished);
}

// Unlike the loading calls, this sends no load events.
void PageView::clear() {
    path_.clear();
    show({});
}

void PageView::set_look(const PageLook& look) {
    look_ = look;
    relayout();
}

void PageView::show(html::Page page) {
    page_ = std::move(page);
    relayout();
    // Has to follow relayout(), since the top position depends on the new content height.
    scroll_to(0);
}

void PageView::notify(LoadEvent e) {
    if (!load_cb_) return;
    LoadCallback cb = load_cb_; // the callback may replace itself
    cb(this, e);
}

void PageView::set_content_size(Size s) {
    // Read before the size changes, because the distance is worked out from the current view
    // height. scroll_to() then limits it to what the new layout allows.
    float keep = scrolled_distance();
    ScrollView::set_content_size(s);
    if (s != laid_size_) relayout();
    scroll_to(keep);
}

// Rebuilds all nodes from page_, so node pointers handed out by pieces() earlier should not be
// kept across it.
void PageView::relayout() {
    inner_->remove_all_children();
    pieces_.clear();
    laid_.clear();
    content_height_ = 0;
    Size view = content_size();
    laid_size_ = view;
    // A view too narrow for the margins and one character gets no pieces and a content height of
    // 0. The page itself is kept, so a later, wider size shows it.
    if (view.width > 2 * look_.margin + look_.body_size) {
        std::vector<PageLayout::Piece> built;
        PageLayout(look_, view.width).lay_out(page_, built, laid_, content_height_);
        pieces_.reserve(built.size());
        for (auto& p : built) pieces_.push_back({p.node, p.top, p.height});
    }
    // Has to come before place_pieces(), which reads the inner node's height to turn tops into
    // positions.
    set_inner_size({view.width, content_height_});
    // Lines go into groups of a few dozen: a node keeps its children sorted as they come, and a group that is
    // out of sight as a whole is skipped at once.
    chunks_.clear();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (i % kPiecesPerChunk == 0) {
            chunks_.push_back(Node::create());
            inner_->add_child(chunks_.back().get());
        }
        chunks_.back()->add_child(pieces_[i].node.get());
    }
    place_pieces();
}

std::vector<Node*> PageView::pieces() const {
    std::vector<Node*> out;
    out.reserve(pieces_.size());
    for (auto& p : pieces_) out.push_back(p.node.get());
    return out;
}

void PageView::place_pieces() {
    float h = inner_->content_size().height;
    // Turns a depth from the top into a y-up bottom edge: with a height of 1000, a piece at top 30
    // and 20 high goes to 950. The x set during layout is kept.
    for (auto& p : pieces_) p.node->set_position(p.node->position().x, h - p.top - p.height);
    hide_out_of_sight();
}

void PageView::scroll_to(float distance) {
    float view = content_size().height, h = inner_->content_size().height;
    // Content shorter than the view has a limit of 0 and so stays at the top.
    float d = std::clamp(distance, 0.0f, std::max(0.0f, h - view));
    // For a view of 600 and content of 1000, distance 0 puts the inner node at -400, showing its
    // top, and the largest distance, 400, puts it at 0.
    inner_->set_position(0, view - h + d);
    hide_out_of_sight();
}

float PageView::scrolled_distance() const {
    // The inverse of the placing in scroll_to(), without its limits: in that example an inner y of
    // -250 means 150.
    return inner_->position().y - (content_size().height - inner_->content_size().height);
}

void PageView::hide_out_of_sight() {
    float view = content_size().height, h = inner_->content_size().height;
    // The visible band in the inner node's coordinates. With a view of 600, content of 2000 and
    // the inner node at -1000 it is 1000 to 1600, and with the slack 700 to 1900; a piece from
    // 1910 to 1950 is hidden.
    float shown_bottom = -inner_->position().y, shown_top = shown_bottom + view;
    float slack = view / 2; // a little beyond the edges, so that a drag never uncovers an empty band
    for (size_t c = 0; c < chunks_.size(); ++c) {
        bool any = false;
        size_t end = std::min(pieces_.size(), (c + 1) * kPiecesPerChunk);
        for (size_t i = c * kPiecesPerChunk; i < end; ++i) {
            const Piece& p = pieces_[i];
            float top = h - p.top, bottom = top - p.height;
            bool seen = bottom <= shown_top + slack && top >= shown_bottom - slack;
            p.node->set_visible(seen);
            any = any || seen;
        }
        // The group follows its pieces: it is shown as soon as one of them is.
        chunks_[c]->set_visible(any);
    }
}

void PageView::touch_moved(Vec2 world) {
    // The base class moves the content first; the visibility has to be worked out from the new
    // position.
    ScrollView::touch_moved(world);
    hide_out_of_sight();
}

void PageView::draw(Renderer& r, const Affine& t, float opacity) {
    Color4B paper = look_.paper;
    paper.a = static_cast<uint8_t>(paper.a * std::clamp(opacity, 0.0f, 1.0f));
    if (paper.a > 0) r.fill_rect(t, {{0, 0}, content_size()}, paper);
    // Repeated on each draw, so the flags also follow moves of the inner node that did not go
    // through the methods above.
    hide_out_of_sight();
}

} // namespace engine
