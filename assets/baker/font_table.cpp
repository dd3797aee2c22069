/*
 * Turns the text of a font table into a checked FontSpec. read_font_table walks the lines once: it
 * splits a line into cells, checks the key and the number of values, then parses the values,
 * mostly through LineReader. A fault does not stop the walk, so one run can report several;
 * LineReader's ok flag remembers them and decides at the end whether a spec is returned. An
 * optional key that is absent leaves its fields at their defaults.
 */
#include "baker/font_table.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "baker/diagnostics.h"
#include "baker/freshness.h"
#include "baker/text_table.h"

namespace baker {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotoFolder = "/usr/share/fonts/opentype/noto/";
// Shown in the message for an unknown key. The same seven names stand in the `known` set and in
// the chain of branches in read_font_table, so a new key needs all three: one missing from the
// chain would be accepted and ignored.
constexpr const char* kKeys = "face size glyphs fill outline shadow spacing";

/// The characters of `text`; nothing when it is not well-formed UTF-8.
std::optional<std::vector<std::string>> utf8_split(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xE9, the first byte of 金, shifted right
        // by 4 is 14, so three bytes. A continuation byte in lead position gives 0 and fails, as
        // does a character cut off by the end of the text.
        const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) return std::nullopt;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::optional<Rgba> parse_colour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    unsigned char bytes[4] = {0, 0, 0, 255};
    // The '#' is skipped by the + 1 below: "#fff4c8" gives 255 at i = 0, 244 at 2 and 200 at 4,
    // and alpha stays 255. The end check refuses a pair such as "f-", which from_chars alone would
    // accept as one digit.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
        if (ec != std::errc{} || end != s.data() + i + 3) return std::nullopt;
        bytes[i / 2] = static_cast<unsigned char>(value);
    }
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Parses cells and reports faults for one table. It holds references, so it must not outlive the
// path and the Diagnostics it was built from. `ok` goes to false on the first fault and is not set
// back.
struct LineReader {
    const fs::path& table;
    Diagnostics& diagnostics;
    bool ok = true;

    void fail(int line, const std::string& message) {
        diagnostics.error(table, line, message);
        ok = false;
    }

    std::optional<int> integer(int line, const std::string& key, const std::string& cell, int lo, int hi) {
        int value = 0;
        // from_chars takes no leading '+' or blank and stops at the first character it cannot use,
        // so "3.5" ends early and is refused by the end check. A number too large for int fails
        // through `ec`.
        const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (ec != std::errc{} || end != cell.data() + cell.size()) {
            fail(line, key + ": '" + cell + "' is not a whole number");
            return std::nullopt;
        }
        if (value < lo || value > hi) {
            fail(line,
                 key + ": value " + cell + " is out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
            return std::nullopt;
        }
        return value;
    }

    std::optional<Rgba> colour(int line, const std::string& key, const std::string& cell) {
        auto c = parse_colour(cell);
        if (!c) fail(line, key + ": '" + cell + "' is not a colour #rrggbb or #rrggbbaa");
        return c;
    }
};

} // namespace

fs::path noto_face_file(const std::string& family, const std::string& weight) {
    // Whether the file exists is not checked here. "serif" and "bold" give NotoSerifCJK-Bold.ttc
    // in kNotoFolder.
    if ((family != "sans" && family != "serif") || (weight != "regular" && weight != "bold")) return {};
    return fs::path(kNotoFolder) / ((family == "sans" ? std::string("NotoSansCJK-") : std::string("NotoSerifCJK-")) +
                                    (weight == "bold" ? "Bold" : "Regular") + ".ttc");
}

std::optional<FontSpec> read_font_table(const fs::path& table, const std::string& out_stem, Diagnostics& diagnostics) {
    std::string text;
    if (!read_file(table, text)) {
        diagnostics.error(table, 0, "cannot read the file");
        return std::nullopt;
    }
    FontSpec spec;
    spec.table = table;
    spec.out = out_stem + ".fnt";
    spec.page = out_stem + ".png";
    LineReader in{table, diagnostics};
    std::map<std::string, int> seen; // key -> its line
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // file.
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        auto cells = split_cells(line);
        if (!cells) {
            in.fail(number, "a quote is left open");
            continue;
        }
        const std::string key = (*cells)[0];
        const std::vector<std::string> values(cells->begin() + 1, cells->end());
        static const std::set<std::string> known = {"face", "size", "glyphs", "fill", "outline", "shadow", "spacing"};
        if (!known.count(key)) {
            in.fail(number, "unknown key '" + key + "' (" + kKeys + ")");
            continue;
        }
        // The key is recorded before its values are checked, so a line with bad values is not
        // reported a second time as a missing key. On a repeat, the first line's values stay.
        if (auto [it, fresh] = seen.emplace(key, number); !fresh) {
            in.fail(number, "'" + key + "' is given twice (first on line " + std::to_string(it->second) + ")");
            continue;
        }
        auto count_is = [&](size_t lo, size_t hi, const char* form) {
            if (values.size() >= lo && values.size() <= hi) return true;
            in.fail(number, key + " takes " + form);
            return false;
        };
        if (key == "face") {
            if (!count_is(2, 2, "a face and a weight: sans|serif regular|bold")) continue;
            spec.face_file = noto_face_file(values[0], values[1]);
            spec.face_index = kNotoSimplifiedChineseFace;
            spec.face_line = number;
            if (spec.face_file.empty())
                in.fail(number, "unknown face '" + values[0] + " " + values[1] + "' (sans or serif, regular or bold)");
        } else if (key == "size") {
            if (!count_is(1, 1, "one number")) continue;
            if (auto v = in.integer(number, key, values[0], 8, 256)) spec.size = *v;
        } else if (key == "glyphs") {
            if (!count_is(1, 1000, "the characters to bake")) continue;
            std::string joined;
            for (const auto& v : values) joined += v;
            auto characters = utf8_split(joined);
            if (!characters) {
                in.fail(number, "glyphs: not UTF-8");
                continue;
            }
            std::set<std::string> unique;
            for (auto& ch : *characters) {
                if (ch == "\t" || ch == "\n") {
                    in.fail(number, "glyphs: a tab or line break cannot be a glyph");
                } else if (!unique.insert(ch).second) {
                    in.fail(number, "glyph '" + ch + "' is listed twice");
                } else {
                    spec.glyphs.push_back(ch);
                }
            }
            spec.glyphs_line = number;
        } else if (key == "fill") {
            if (!count_is(1, 2, "one colour, or the top and bottom colours of a gradient")) continue;
            auto top = in.colour(number, key, values[0]);
            // With one colour the bottom copies the parsed top, so a bad colour is reported once
            // and a good one gives a flat fill.
            auto bottom = values.size() > 1 ? in.colour(number, key, values[1]) : top;
            if (top && bottom) {
                spec.fill_top = *top;
                spec.fill_bottom = *bottom;
            }
        } else if (key == "outline") {
            if (!count_is(2, 2, "a width and a colour: 3 #5a2d0c")) continue;
            auto width = in.integer(number, key, values[0], 0, 16);
            auto c = in.colour(number, key, values[1]);
            if (width && c) {
                spec.outline = *width;
                spec.outline_color = *c;
            }
        } else if (key == "shadow") {
            if (!count_is(3, 4, "dx, dy, a colour and an optional blur: 0 -3 #00000099 2")) continue;
            auto dx = in.integer(number, key, values[0], -32, 32);
            auto dy = in.integer(number, key, values[1], -32, 32);
            auto c = in.colour(number, key, values[2]);
            // An omitted blur becomes a present 0; an empty optional here means that a given blur
            // was refused.
            auto blur = values.size() > 3 ? in.integer(number, key, values[3], 0, 16) : std::optional<int>{0};
            if (dx && dy && c && blur) {
                spec.shadow_dx = *dx;
                spec.shadow_dy = *dy;
                spec.shadow_color = *c;
                spec.shadow_blur = *blur;
            }
        } else if (key == "spacing") {
            if (!count_is(1, 1, "one number")) continue;
            if (auto v = in.integer(number, key, values[0], -64, 64)) spec.spacing = *v;
        }
    }
    for (const char* required : {"face", "size", "glyphs", "fill"})
        if (!seen.count(required)) in.fail(0, std::string("a font table needs '") + required + "'");
    if (!in.ok) return std::nullopt;
    return spec;
}

} // namespace baker
