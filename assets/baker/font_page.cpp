/*
 * Draws a font's glyphs into one RGBA page and writes their metrics as JSON. For render_font(),
 * draw_cell() layers shadow, outline and fill and trims the result, then pack() gives each cell
 * its place before the pixels are copied in. Until that copy, positions are in baseline pixels: y
 * grows downwards from the baseline at 0, so ink above it has a negative top. The cells stay in
 * the order of spec.glyphs, because the glyph records are matched to them by index.
 */
#include "baker/font_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numeric>

#include "baker/diagnostics.h"
#include "baker/glyph_raster.h"

namespace baker {
namespace {

constexpr int kPadding = 2; // between glyphs, so that filtering never reaches a neighbour
constexpr int kMaxPage = 4096;

/// Coverage 0..1 in pixels from the pen on the baseline, y down.
struct Coverage {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> value;

    bool empty() const { return width == 0 || height == 0; }
    // Points outside the mask read as 0, so blurring and layering can sample past its edges
    // without checks of their own.
    float at(int x, int y) const { // in baseline pixels
        x -= left;
        y -= top;
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : value[static_cast<size_t>(y) * width + x];
    }
};

Coverage coverage_of(const GlyphMask& m) {
    Coverage c{m.left, m.top, m.width, m.height, std::vector<float>(m.coverage.size())};
    std::transform(m.coverage.begin(), m.coverage.end(), c.value.begin(), [](uint8_t v) { return v / 255.0f; });
    return c;
}

/// One box-blur pass along x then y; the coverage grows by `radius` on each side.
Coverage box_blur(const Coverage& in, int radius) {
    if (radius <= 0 || in.empty()) return in;
    // The box is 2 * radius + 1 pixels wide: radius 2 averages five.
    const float k = 1.0f / static_cast<float>(2 * radius + 1);
    // A pixel further out than `radius` has no ink within its box, so this growth loses nothing:
    // left 3 and width 10 with radius 2 become left 1 and width 14.
    Coverage across{in.left - radius, in.top, in.width + 2 * radius, in.height, {}};
    across.value.assign(static_cast<size_t>(across.width) * across.height, 0);
    for (int y = 0; y < across.height; ++y)
        for (int x = 0; x < across.width; ++x) {
            float sum = 0;
            for (int d = -radius; d <= radius; ++d) sum += in.at(across.left + x + d, in.top + y);
            across.value[static_cast<size_t>(y) * across.width + x] = sum * k;
        }
    // The second pass reads the result of the first. Together they equal a square box, at the cost
    // of two short sums per pixel instead of one sum over the whole square.
    Coverage out{across.left, in.top - radius, across.width, in.height + 2 * radius, {}};
    out.value.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int d = -radius; d <= radius; ++d) sum += across.at(out.left + x, out.top + y + d);
            out.value[static_cast<size_t>(y) * out.width + x] = sum * k;
        }
    return out;
}

// Colour already multiplied by alpha, which lets layers be combined by weighted sums; draw_cell()
// divides the alpha out again at the end.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

/// One glyph drawn in its own picture, cut to its visible pixels.
struct Cell {
    int left = 0, top = 0, width = 0, height = 0; // baseline pixels
    std::vector<uint8_t> rgba;
    double advance = 0;
    int x = 0, y = 0; // its place in the page
};

// Puts `colour` on top of what is there. White at half coverage over opaque black has a = 0.5,
// giving 1 * 0.5 + 0 * 0.5 = 0.5 for each channel and 0.5 + 1 * 0.5 = 1 for alpha.
void over(Premultiplied& dst, Rgba colour, float coverage) {
    const float a = colour.a / 255.0f * coverage;
    if (a <= 0) return;
    dst.r = colour.r / 255.0f * a + dst.r * (1 - a);
    dst.g = colour.g / 255.0f * a + dst.g * (1 - a);
    dst.b = colour.b / 255.0f * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}

// `t` 0 gives `top` and 1 gives `bottom`; 200 to 100 at 0.25 gives 175. The clamp keeps the end
// colours for ink above the capitals or below the baseline, such as accents and descenders.
Rgba mix(Rgba top, Rgba bottom, float t) {
    auto lerp = [t](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
    };
    return {lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
}

Cell draw_cell(const FontSpec& spec, const RasterGlyph& glyph, double cap_height) {
    const Coverage fill = coverage_of(glyph.fill);
    const Coverage grown = coverage_of(glyph.grown);
    Coverage shadow;
    if (spec.shadow_color.a > 0) {
        // The outlined shape casts the shadow where there is one, otherwise the bare fill does.
        shadow = grown.empty() ? fill : grown;
        shadow.left += spec.shadow_dx;
        shadow.top -= spec.shadow_dy; // the table's dy points up
        // Two passes of a box blur come close enough to a Gaussian for a soft drop shadow.
        shadow = box_blur(box_blur(shadow, (spec.shadow_blur + 1) / 2), spec.shadow_blur / 2);
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    // Finds the box around all the layers. The first layer with ink sets the bounds outright,
    // since taking the minimum with the initial zeros would stretch the box to the origin.
    for (const Coverage* c : std::initializer_list<const Coverage*>{&fill, &grown, &shadow}) {
        if (c->empty()) continue;
        x0 = any ? std::min(x0, c->left) : c->left;
        y0 = any ? std::min(y0, c->top) : c->top;
        x1 = any ? std::max(x1, c->left + c->width) : c->left + c->width;
        y1 = any ? std::max(y1, c->top + c->height) : c->top + c->height;
        any = true;
    }
    Cell cell;
    cell.advance = glyph.advance;
    // A space has no ink but must still move the pen, so its cell keeps the advance and a width of
    // 0, which later steps test for.
    if (!any) return cell;

    // The gradient spans the capitals, the same for every glyph, so that a row of digits reads as one piece.
    const float gradient_top = static_cast<float>(-cap_height), gradient_bottom = 0;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    int min_x = w, min_y = h, max_x = -1, max_y = -1;
    for (int y = 0; y < h; ++y) {
        const int by = y0 + y;
        // Taken at the pixel's centre. With a cap height of 20, the row at -20 gives 0.5 / 20 =
        // 0.025 and the row at -1 gives 19.5 / 20 = 0.975.
        const float t = (static_cast<float>(by) + 0.5f - gradient_top) / (gradient_bottom - gradient_top);
        const Rgba fill_colour = mix(spec.fill_top, spec.fill_bottom, t);
        for (int x = 0; x < w; ++x) {
            const int bx = x0 + x;
            Premultiplied p;
            // The layers go on from back to front, so the order of these three calls decides what
            // covers what.
            over(p, spec.shadow_color, shadow.at(bx, by));
            over(p, spec.outline_color, grown.at(bx, by));
            over(p, fill_colour, fill.at(bx, by));
            const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
            // Skipping here avoids dividing by a zero alpha below, and leaves the pixel out of the
            // bounds, so the faintest rim of a blur is trimmed away.
            if (alpha == 0) continue;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // Turns a premultiplied channel into a straight one: 0.25 at alpha 0.5 is 0.5, stored
            // as 128.
            auto straight = [&](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v / p.a, 0.0f, 1.0f) * 255));
            };
            out[0] = straight(p.r);
            out[1] = straight(p.g);
            out[2] = straight(p.b);
            out[3] = alpha;
            min_x = std::min(min_x, x);
            min_y = std::min(min_y, y);
            max_x = std::max(max_x, x);
            max_y = std::max(max_y, y);
        }
    }
    // Layers were present but no pixel reached a visible alpha, so the glyph is treated like a
    // space.
    if (max_x < 0) return cell;
    cell.left = x0 + min_x;
    cell.top = y0 + min_y;
    cell.width = max_x - min_x + 1;
    cell.height = max_y - min_y + 1;
    cell.rgba.resize(static_cast<size_t>(cell.width) * cell.height * 4);
    for (int y = 0; y < cell.height; ++y)
        std::copy_n(&rgba[(static_cast<size_t>(min_y + y) * w + min_x) * 4],
                    cell.width * 4,
                    &cell.rgba[static_cast<size_t>(y) * cell.width * 4]);
    return cell;
}

/// Shelf packing, tallest first, into the narrowest power-of-two width whose height does not exceed it.
/// Returns the page size, or {0, 0} when nothing fits.
std::pair<int, int> pack(std::vector<Cell>& cells) {
    // Sorting indices instead of the cells keeps `cells` in glyph order. The stable sort leaves
    // equal heights in that order too, so the same font packs the same way each time.
    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cells[a].height > cells[b].height; });
    // Each width starts afresh and overwrites the places given by the one before. A single 20 by
    // 40 cell fits across at 32, but its height of 2 + 40 + 2 = 44 exceeds 32, so the page becomes
    // 64 by 44; the height is not rounded up to a power of two.
    for (int width = 32; width <= kMaxPage; width *= 2) {
        int x = kPadding, y = kPadding, shelf = 0;
        bool fits = true;
        for (size_t i : order) {
            Cell& c = cells[i];
            if (c.width == 0) continue;
            // Padding is needed on both sides, so a page 32 wide takes cells of up to 28.
            if (c.width + 2 * kPadding > width) {
                fits = false;
                break;
            }
            // The shelf is full: the next one starts below its tallest cell.
            if (x + c.width + kPadding > width) {
                y += shelf + kPadding;
                x = kPadding;
                shelf = 0;
            }
            c.x = x;
            c.y = y;
            x += c.width + kPadding;
            shelf = std::max(shelf, c.height);
        }
        const int height = y + shelf + kPadding;
        if (fits && (height <= width || width == kMaxPage) && height <= kMaxPage) return {width, height};
    }
    return {0, 0};
}

// Escapes quotes, backslashes and control characters, and passes UTF-8 bytes through unchanged.
// The cast to unsigned char matters: where char is signed, those bytes are negative and would be
// taken for control characters.
std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::optional<BakedFont> render_font(const FontSpec& spec, Diagnostics& diagnostics) {
    std::string error;
    auto raster = GlyphRasterizer::open(spec.face_file, spec.face_index, spec.size, error);
    if (!raster) {
        diagnostics.error(spec.table, spec.face_line, error);
        return std::nullopt;
    }
    // The loop goes on after a missing glyph, so that one run reports all of them before giving
    // up.
    bool ok = true;
    for (const auto& ch : spec.glyphs) {
        if (raster->has_glyph(decode_utf8(ch))) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(decode_utf8(ch)));
        diagnostics.error(spec.table, spec.glyphs_line, "the face has no glyph '" + ch + "' (" + code + ")");
        ok = false;
    }
    if (!ok) return std::nullopt;

    std::vector<Cell> cells;
    for (const auto& ch : spec.glyphs) {
        auto glyph = raster->render(decode_utf8(ch), spec.outline, error);
        if (!glyph) {
            diagnostics.error(spec.table, spec.glyphs_line, "glyph '" + ch + "': " + error);
            return std::nullopt;
        }
        cells.push_back(draw_cell(spec, *glyph, raster->cap_height()));
    }
    const auto [page_width, page_height] = pack(cells);
    if (page_width == 0) {
        diagnostics.error(spec.table, spec.glyphs_line, "the glyphs do not fit a 4096-pixel page");
        return std::nullopt;
    }

    BakedFont font;
    font.page_width = page_width;
    font.page_height = page_height;
    font.rgba.resize(static_cast<size_t>(page_width) * page_height * 4);
    // Transparent pixels carry the edge's colour, so that filtering at a glyph's border does not darken it.
    const Rgba edge = spec.outline > 0 ? spec.outline_color : spec.fill_bottom;
    for (size_t i = 0; i < font.rgba.size(); i += 4) {
        font.rgba[i] = edge.r;
        font.rgba[i + 1] = edge.g;
        font.rgba[i + 2] = edge.b;
        font.rgba[i + 3] = 0;
    }
    // The highest and lowest ink of the whole font, since all glyphs share one line height and
    // baseline.
    int top = 0, bottom = 0;
    bool inked = false;
    for (const Cell& c : cells) {
        if (c.width == 0) continue;
        top = inked ? std::min(top, c.top) : c.top;
        bottom = inked ? std::max(bottom, c.top + c.height) : c.top + c.height;
        inked = true;
        for (int y = 0; y < c.height; ++y)
            std::copy_n(&c.rgba[static_cast<size_t>(y) * c.width * 4],
                        c.width * 4,
                        &font.rgba[(static_cast<size_t>(c.y + y) * page_width + c.x) * 4]);
    }
    // In this case pack() still returns a page, 32 by 4, so there are pixels to write.
    if (!inked) { // only spaces: a line as tall as the em
        top = -spec.size;
        bottom = 0;
    }
    // With ink from -20 to 5, the baseline lies 20 below the top of the line and the line is 25
    // tall.
    font.base = -top;
    font.line_height = bottom - top;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        BakedGlyph g;
        g.character = spec.glyphs[i];
        if (c.width > 0) {
            g.x = c.x;
            g.y = c.y;
            g.width = c.width;
            g.height = c.height;
            // The outline grows a glyph on both sides: the pen starts it one outline width later and moves on by
            // two, so that neighbours' outlines touch but never cover a fill.
            g.offset_x = c.left + spec.outline;
            // Measured from the top of the line: where that is -20, a comma whose ink starts at -2
            // gets 18.
            g.offset_y = c.top - top;
        }
        // An advance of 9.6 with outline 2 and spacing -1 becomes 10 + 4 - 1 = 13. Negative
        // spacing could take a narrow glyph below zero, and the limit keeps the pen from moving
        // backwards.
        g.advance = std::max(0, static_cast<int>(std::lround(c.advance)) + 2 * spec.outline + spec.spacing);
        font.glyphs.push_back(g);
    }
    return font;
}

std::string font_json(const BakedFont& font, const std::string& page_name, const std::string& source) {
    std::string out = "{\"format\": \"wlqp-bitmap-font\", \"version\": 1, \"source\": " + json_string(source) +
                      ",\n \"page\": " + json_string(page_name) + ", \"page_size\": [" +
                      std::to_string(font.page_width) + ", " + std::to_string(font.page_height) +
                      "], \"line_height\": " + std::to_string(font.line_height) +
                      ", \"base\": " + std::to_string(font.base) + ",\n \"glyphs\": [";
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& g = font.glyphs[i];
        // The comma goes before each entry but the first, because JSON allows none after the last.
        out += (i ? ",\n  " : "\n  ");
        out += "{\"char\": " + json_string(g.character) + ", \"rect\": [" + std::to_string(g.x) + ", " +
               std::to_string(g.y) + ", " + std::to_string(g.width) + ", " + std::to_string(g.height) +
               "], \"offset\": [" + std::to_string(g.offset_x) + ", " + std::to_string(g.offset_y) +
               "], \"advance\": " + std::to_string(g.advance) + "}";
    }
    return out + "\n ]}\n";
}

} // namespace baker
