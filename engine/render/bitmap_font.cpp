/*
 * Turns the JSON text of a bitmap font into a BitmapFont, refusing anything that breaks the
 * format, and caches the results for the whole process. The parse runs top down: file kind and
 * version first, then the page and line measures, then the glyphs, which are checked against the
 * page size already read. The first fault ends the parse, and its message travels back in the
 * reader to read_bitmap_font. The cache calls that function on a miss and stores successful
 * results only.
 */
#include "engine/render/bitmap_font.h"

#include <array>
#include <initializer_list>

#include <rapidjson/document.h>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

using Value = rapidjson::Value;

// The bounds keep the arithmetic exact: a rectangle's far edge is at most 4096 + 4096 = 8192, far
// inside int and held without rounding by a float.
constexpr int kMaxPage = 4096;
constexpr int kMaxOffset = 4096;

/// Exactly one well-formed UTF-8 character (shortest form, no surrogates, at most U+10FFFF).
bool is_one_character(std::string_view s) {
    if (s.empty()) return false;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0, which is refused.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (n == 0 || s.size() != n) return false;
    uint32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    // Each further byte adds six bits. For E2 82 AC the value runs 0x2, 0x82, 0x20AC.
    for (size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length: the least code point that needs that many bytes. C0 80 decodes to 0,
    // below 0x80, so the overlong form fails.
    static constexpr std::array<uint32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= kSmallest[n] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

/// A page named relative to the font's folder: a plain file name or sub-path, never leaving it.
bool is_plain_page(std::string_view page) {
    // The length test comes first: it keeps size() - 4 from wrapping below zero and demands at
    // least one character before ".png".
    if (page.size() < 5 || page.substr(page.size() - 4) != ".png" || page.front() == '/') return false;
    size_t start = 0;
    while (start <= page.size()) {
        size_t end = page.find('/', start);
        if (end == std::string_view::npos) end = page.size();
        const std::string_view part = page.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return page.find('\\') == std::string_view::npos;
}

struct Reader {
    std::string path;
    std::string error;

    // Keeps the first message and returns false every time, so a check can end with return
    // fail(...) and the callers above may give up without hiding the cause.
    bool fail(const std::string& what) {
        if (error.empty()) error = path + ": " + what;
        return false;
    }

    bool only_keys(const Value& v, std::initializer_list<const char*> keys, const std::string& where) {
        for (auto& m : v.GetObject()) {
            const std::string_view key = m.name.GetString();
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) return fail(where + "unknown key \"" + std::string(key) + "\"");
        }
        return true;
    }

    // IsInt rejects 5.0 and numbers beyond int, and guards the GetInt calls after it. `out`
    // changes only on success.
    bool integer(const Value& v, int lo, int hi, int& out) {
        if (!v.IsInt() || v.GetInt() < lo || v.GetInt() > hi) return false;
        out = v.GetInt();
        return true;
    }

    bool member_int(const Value& obj, const char* key, int lo, int hi, int& out, const std::string& where = {}) {
        if (!obj.HasMember(key)) return fail(where + "\"" + key + "\" is missing");
        if (!integer(obj[key], lo, hi, out))
            return fail(where + "\"" + key + "\" must be a whole number in [" + std::to_string(lo) + ", " +
                        std::to_string(hi) + "]");
        return true;
    }

    /// `count` whole numbers in [lo, hi].
    template <size_t N>
    bool member_ints(const Value& obj, const char* key, int lo, int hi, std::array<int, N>& out,
                     const std::string& where) {
        if (!obj.HasMember(key)) return fail(where + "\"" + key + "\" is missing");
        const Value& a = obj[key];
        bool ok = a.IsArray() && a.Size() == N;
        for (unsigned i = 0; ok && i < N; ++i) ok = integer(a[i], lo, hi, out[i]);
        if (!ok)
            return fail(where + "\"" + key + "\" must be " + std::to_string(N) + " whole numbers in [" +
                        std::to_string(lo) + ", " + std::to_string(hi) + "]");
        return true;
    }

    // Adds one glyph to `font` after all its checks have passed. font.page_size must be set
    // beforehand, because the rectangle is tested against it.
    bool read_glyph(const Value& g, unsigned index, BitmapFont& font) {
        std::string where = "glyph " + std::to_string(index) + ": ";
        if (!g.IsObject()) return fail(where + "a glyph must be an object");
        if (!only_keys(g, {"char", "rect", "offset", "advance"}, where)) return false;
        if (!g.HasMember("char") || !g["char"].IsString()) return fail(where + "\"char\" must be a string");
        // Built with its length, so an escaped U+0000 stays a one-byte character instead of
        // becoming an empty string.
        const std::string ch(g["char"].GetString(), g["char"].GetStringLength());
        if (!is_one_character(ch)) return fail(where + "\"char\" must be exactly one UTF-8 character");
        where = "glyph '" + ch + "': ";
        std::array<int, 4> rect{};
        std::array<int, 2> offset{};
        int advance = 0;
        if (!member_ints(g, "rect", 0, kMaxPage, rect, where) ||
            !member_ints(g, "offset", -kMaxOffset, kMaxOffset, offset, where) ||
            !member_int(g, "advance", 0, kMaxOffset, advance, where))
            return false;
        // Touching the edge is allowed: on a page 256 wide, x 250 with width 6 ends at 256 and
        // passes, while width 7 fails.
        if (rect[0] + rect[2] > font.page_size.width || rect[1] + rect[3] > font.page_size.height)
            return fail(where + "\"rect\" reaches outside the page");
        BitmapGlyph glyph{{{static_cast<float>(rect[0]), static_cast<float>(rect[1])},
                           {static_cast<float>(rect[2]), static_cast<float>(rect[3])}},
                          {static_cast<float>(offset[0]), static_cast<float>(offset[1])},
                          static_cast<float>(advance)};
        if (!font.glyphs.emplace(ch, glyph).second) return fail(where + "the character is given twice");
        return true;
    }

    std::optional<BitmapFont> read(const std::string& json) {
        rapidjson::Document doc;
        doc.Parse(json.c_str(), json.size());
        if (doc.HasParseError()) {
            fail("not a bitmap font (JSON error at byte " + std::to_string(doc.GetErrorOffset()) + ")");
            return std::nullopt;
        }
        if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
            std::string_view(doc["format"].GetString()) != "wlqp-bitmap-font") {
            fail("not a bitmap font (\"format\" is not \"wlqp-bitmap-font\")");
            return std::nullopt;
        }
        // Tested before the key check, so a file of another version is reported as such and not
        // for a key unknown here.
        if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1) {
            fail("unsupported bitmap font version");
            return std::nullopt;
        }
        if (!only_keys(doc, {"format", "version", "source", "page", "page_size", "line_height", "base", "glyphs"}, ""))
            return std::nullopt;
        if (doc.HasMember("source") && !doc["source"].IsString()) {
            fail("\"source\" must be a string");
            return std::nullopt;
        }
        BitmapFont font;
        if (!doc.HasMember("page") || !doc["page"].IsString() || !is_plain_page(doc["page"].GetString())) {
            fail("\"page\" must name a .png in the font's folder");
            return std::nullopt;
        }
        const size_t slash = path.rfind('/');
        // The slash is kept: "fonts/a.fnt" with page "a.png" gives "fonts/a.png", while a path
        // without a slash gives "a.png".
        font.page = (slash == std::string::npos ? std::string{} : path.substr(0, slash + 1)) + doc["page"].GetString();
        std::array<int, 2> page_size{};
        int line_height = 0, base = 0;
        // The order matters: line_height is the upper bound for base, so it must be read first.
        // With a height of 40, a base of 41 is refused.
        if (!member_ints(doc, "page_size", 1, kMaxPage, page_size, "") ||
            !member_int(doc, "line_height", 1, kMaxPage, line_height) || !member_int(doc, "base", 0, line_height, base))
            return std::nullopt;
        font.page_size = {static_cast<float>(page_size[0]), static_cast<float>(page_size[1])};
        font.line_height = static_cast<float>(line_height);
        font.base = static_cast<float>(base);
        if (!doc.HasMember("glyphs") || !doc["glyphs"].IsArray() || doc["glyphs"].Empty()) {
            fail("\"glyphs\" must be a list of at least one glyph");
            return std::nullopt;
        }
        const Value& glyphs = doc["glyphs"];
        for (unsigned i = 0; i < glyphs.Size(); ++i)
            if (!read_glyph(glyphs[i], i, font)) return std::nullopt;
        return font;
    }
};

} // namespace

std::optional<BitmapFont> read_bitmap_font(const std::string& json, const std::string& path, std::string& error) {
    Reader reader{path, {}};
    auto font = reader.read(json);
    if (!font) error = reader.error;
    return font;
}

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache cache;
    return cache;
}

std::shared_ptr<const BitmapFont> BitmapFontCache::font(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& files = Director::instance().files();
    const std::string key = files.full_path(path);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    auto text = files.read_text(path);
    if (!text) {
        Director::instance().report_missing_asset(path);
        return nullptr;
    }
    std::string error;
    auto font = read_bitmap_font(*text, path, error);
    if (!font) {
        log("bitmap font: %s", error.c_str());
        return nullptr;
    }
    // Holders share ownership, so a font still in use outlives clear().
    auto shared = std::make_shared<const BitmapFont>(std::move(*font));
    fonts_.emplace(key, shared);
    return shared;
}

// The set holds pairs, so one character missing from two fonts counts as two misses.
bool BitmapFontCache::note_missing_glyph(const std::string& path, const std::string& character) {
    return misses_.emplace(path, character).second;
}

// The misses are forgotten too, so each counts as a first miss again afterwards.
void BitmapFontCache::clear() {
    fonts_.clear();
    misses_.clear();
}

} // namespace engine
