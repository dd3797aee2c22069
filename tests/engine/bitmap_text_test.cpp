// Bitmap fonts: the .fnt reader's refusals, and the bitmap label's size, glyph places, ellipsis and drawing, on a
// small fixture font whose page holds one solid colour per glyph.
#include <filesystem>
#include <fstream>

#include "../support/temp_folder.h"
#include "engine/base/log.h"
#include "engine/layout/loader.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/bitmap_text.h"
#include "engine_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A 32×16 page: '1' red, '2' green, '.' blue, '金' white, '…' grey; ' ' has no pixels.
constexpr const char* kFont = R"({"format": "wlqp-bitmap-font", "version": 1, "page": "digits.png",
 "page_size": [32, 16], "line_height": 14, "base": 12,
 "glyphs": [
  {"char": "1", "rect": [0, 0, 4, 10], "offset": [1, 2], "advance": 6},
  {"char": "2", "rect": [4, 0, 6, 10], "offset": [0, 2], "advance": 7},
  {"char": ".", "rect": [10, 8, 2, 2], "offset": [0, 10], "advance": 3},
  {"char": "金", "rect": [12, 0, 12, 12], "offset": [0, 0], "advance": 13},
  {"char": " ", "rect": [0, 0, 0, 0], "offset": [0, 0], "advance": 5}
 ]})";
// The same page with a '…' and without a '.'.
constexpr const char* kEllipsisFont = R"({"format": "wlqp-bitmap-font", "version": 1, "page": "digits.png",
 "page_size": [32, 16], "line_height": 14, "base": 12,
 "glyphs": [
  {"char": "1", "rect": [0, 0, 4, 10], "offset": [1, 2], "advance": 6},
  {"char": "2", "rect": [4, 0, 6, 10], "offset": [0, 2], "advance": 7},
  {"char": "…", "rect": [24, 8, 8, 2], "offset": [0, 10], "advance": 8}
 ]})";
// Neither '…' nor '.': a long line is only cut.
constexpr const char* kBareFont = R"({"format": "wlqp-bitmap-font", "version": 1, "page": "digits.png",
 "page_size": [32, 16], "line_height": 14, "base": 12,
 "glyphs": [{"char": "1", "rect": [0, 0, 4, 10], "offset": [1, 2], "advance": 6}]})";

// Paints the columns x to x + w - 1 and the rows y to y + h - 1. Nothing is clipped, so the
// rectangle must lie within the page.
void fill(Pixels& p, int x, int y, int w, int h, Color4B c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Rows follow each other from the top, four bytes to a pixel: on the 32-wide page,
            // pixel (10, 8) starts at byte (8 * 32 + 10) * 4 = 1064.
            uint8_t* px = &p.rgba[(static_cast<size_t>(j) * p.width + i) * 4];
            px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
        }
}

/// Writes the fixture fonts into a fresh asset root.
fs::path write_fixture_fonts() {
    // Each call takes the next number as its folder name, so two tests in one process never share
    // a root. The parent folder is static and lasts until the process ends.
    static int counter = 0;
    static const testing_support::TempFolder fonts("wlqp-bitmap-text-");
    const fs::path root = fonts.folder(std::to_string(counter++));
    fs::create_directories(root / "res/f");
    // All bytes start at zero, so whatever no fill covers stays fully transparent.
    Pixels page{32, 16, std::vector<uint8_t>(32 * 16 * 4, 0)};
    fill(page, 0, 0, 4, 10, {255, 0, 0, 255});
    fill(page, 4, 0, 6, 10, {0, 255, 0, 255});
    fill(page, 10, 8, 2, 2, {0, 0, 255, 255});
    fill(page, 12, 0, 12, 12, {255, 255, 255, 255});
    fill(page, 24, 8, 8, 2, {128, 128, 128, 255});
    // An EXPECT, because gtest's ASSERT macros return without a value and this function returns a
    // path.
    EXPECT_TRUE(write_png((root / "res/f/digits.png").string(), page));
    std::ofstream(root / "res/f/digits.fnt") << kFont;
    std::ofstream(root / "res/f/ellipsis.fnt") << kEllipsisFont;
    std::ofstream(root / "res/f/bare.fnt") << kBareFont;
    // Both names have ten characters, and no nopage.png is written, so this font reads well but
    // its page cannot be found. The stream is a temporary that closes at the end of the statement,
    // which puts the text on disk before a label asks for it.
    std::ofstream(root / "res/f/nopage.fnt")
        << std::string(kBareFont).replace(std::string(kBareFont).find("digits.png"), 10, "nopage.png");
    return root;
}

// ---- The reader ----

struct Malformed {
    const char* what;
    const char* find;    // replaced in kFont (null: all of it) ...
    const char* replace; // ... by this
    const char* message; // a part of the error
};

// Each row breaks one thing in a font that otherwise reads well, so the error can only come from
// that change. Some sit just past a limit: a base of 15 in a line of 14, or a rectangle from x 30
// that is 4 wide and ends at 34 on a page of 32. The overlong bytes C0 B1 would decode to '1', and
// ED A0 80 to U+D800, if the reader did not check the form. Errors name a glyph by its character,
// or by its index when it has none to give.
const Malformed kMalformed[] = {
    {"not JSON", "{\"format\"", "{format", "JSON error"},
    {"another format", "wlqp-bitmap-font", "wlqp-layout", "not a bitmap font"},
    {"another version", "\"version\": 1", "\"version\": 2", "unsupported bitmap font version"},
    {"an unknown key", "\"base\": 12,", "\"base\": 12, \"kerning\": [],", "unknown key \"kerning\""},
    {"a page outside the folder", "\"digits.png\"", "\"../digits.png\"", "\"page\""},
    {"an absolute page", "\"digits.png\"", "\"/digits.png\"", "\"page\""},
    {"a page that is not a PNG", "\"digits.png\"", "\"digits.jpg\"", "\"page\""},
    {"an empty page", "[32, 16]", "[0, 16]", "\"page_size\""},
    {"a page of one number", "[32, 16]", "[32]", "\"page_size\""},
    {"no line height", "\"line_height\": 14,", "", "\"line_height\" is missing"},
    {"a base below the line", "\"base\": 12", "\"base\": 15", "\"base\""},
    {"a fractional base", "\"base\": 12", "\"base\": 11.5", "\"base\""},
    {"no glyphs",
     nullptr,
     R"({"format": "wlqp-bitmap-font", "version": 1, "page": "digits.png",
      "page_size": [32, 16], "line_height": 14, "base": 12, "glyphs": []})",
     "\"glyphs\" must be a list of at least one"},
    {"two characters", "\"char\": \"1\"", "\"char\": \"12\"", "exactly one UTF-8 character"},
    {"no character", "\"char\": \"1\"", "\"char\": \"\"", "exactly one UTF-8 character"},
    {"a broken character", "\"char\": \"1\"", "\"char\": \"\xC3(\"", "exactly one UTF-8 character"},
    {"an overlong character", "\"char\": \"1\"", "\"char\": \"\xC0\xB1\"", "exactly one UTF-8 character"},
    {"a surrogate", "\"char\": \"1\"", "\"char\": \"\xED\xA0\x80\"", "exactly one UTF-8 character"},
    {"a number as character", "\"char\": \"1\"", "\"char\": 1", "\"char\" must be a string"},
    {"a rectangle past the page", "[0, 0, 4, 10]", "[30, 0, 4, 10]", "glyph '1': \"rect\" reaches outside the page"},
    {"a negative rectangle", "[0, 0, 4, 10]", "[-1, 0, 4, 10]", "glyph '1': \"rect\""},
    {"a rectangle of three", "[0, 0, 4, 10]", "[0, 0, 4]", "glyph '1': \"rect\""},
    {"no offset", "\"offset\": [1, 2], ", "", "glyph '1': \"offset\" is missing"},
    {"a negative advance", "\"advance\": 6", "\"advance\": -6", "glyph '1': \"advance\""},
    {"a character twice", "\"char\": \"2\"", "\"char\": \"1\"", "glyph '1': the character is given twice"},
    {"an unknown glyph key", "\"advance\": 6}", "\"advance\": 6, \"kern\": 1}", "unknown key \"kern\""},
    {"a glyph that is no object", "{\"char\": \"1\"", "[], {\"char\": \"1\"", "glyph 0: a glyph must be an object"},
};

// Runs the test below once for each row of kMalformed, so one failing row does not hide the
// others.
class BitmapFontReader : public ::testing::TestWithParam<Malformed> {};

TEST_P(BitmapFontReader, RefusesMalformedFiles) {
    const Malformed& m = GetParam();
    std::string json = m.find ? kFont : m.replace;
    if (m.find) {
        // If kFont changes and a row's text is no longer in it, the row stops here with that text
        // instead of testing an unbroken font.
        const size_t at = json.find(m.find);
        ASSERT_NE(at, std::string::npos) << m.find;
        // Only the first occurrence is replaced, so a row that changes "char": "1" or the
        // rectangle [0, 0, 4, 10] hits the first glyph alone.
        json.replace(at, std::string(m.find).size(), m.replace);
    }
    std::string error;
    EXPECT_FALSE(read_bitmap_font(json, "res/f/digits.fnt", error)) << m.what;
    // With a start position of 0, rfind can match only at the very beginning: the error must open
    // with the font's path.
    EXPECT_EQ(error.rfind("res/f/digits.fnt: ", 0), 0u) << error;
    EXPECT_NE(error.find(m.message), std::string::npos) << m.what << ": " << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BitmapFontReader, ::testing::ValuesIn(kMalformed));

// The file names its page as plain "digits.png", and the reader puts the font's own folder in
// front. No page is written for this test, so reading needs only the text and the path.
TEST(BitmapFontReaderGood, ReadsMetricsAndFindsThePageBesideTheFile) {
    std::string error;
    auto font = read_bitmap_font(kFont, "res/f/digits.fnt", error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->page, "res/f/digits.png");
    EXPECT_EQ(font->page_size, (Size{32, 16}));
    EXPECT_EQ(font->line_height, 14);
    EXPECT_EQ(font->base, 12);
    ASSERT_EQ(font->glyphs.size(), 5u);
    // The character is three bytes in UTF-8 and must be found as one key.
    const BitmapGlyph* gold = font->find("金");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->rect.origin, (Vec2{12, 0}));
    EXPECT_EQ(gold->rect.size, (Size{12, 12}));
    EXPECT_EQ(gold->advance, 13);
    EXPECT_EQ(font->find("2")->offset, (Vec2{0, 2}));
    // An unknown character gives null, which callers have to check before they use the glyph.
    EXPECT_FALSE(font->find("3"));
}

// ---- The label, without a backend ----

class BitmapTextTest : public EngineTest {
protected:
    // Every test uses the same res/f paths under a new root, so both caches are emptied first;
    // otherwise a font or page loaded from an earlier root could answer. The test that counts
    // missing glyphs also needs this empty start.
    void SetUp() override {
        EngineTest::SetUp();
        director().textures().clear();
        BitmapFontCache::instance().clear();
        root_ = write_fixture_fonts();
        director().files().set_asset_root(root_.string());
        set_log_sink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        set_log_sink({});
        BitmapFontCache::instance().clear();
        director().textures().clear();
        fs::remove_all(root_);
        EngineTest::TearDown();
    }
    // Counts log lines, not occurrences: a line that holds the part twice adds one.
    int logged_with(const std::string& part) const {
        int n = 0;
        for (const auto& l : logged_) n += l.find(part) != std::string::npos;
        return n;
    }
    fs::path root_;
    std::vector<std::string> logged_;
};

TEST_F(BitmapTextTest, SizeFollowsTheAdvancesAndTheLineHeightRightAfterSetText) {
    auto label = BitmapText::create("", "res/f/digits.fnt");
    ASSERT_TRUE(label->has_font());
    struct Case {
        const char* text;
        Size size;
    };
    // "12": pens 0 and 6, end 13. "21": the '1' ends its ink at 7 + 1 + 4 = 12 < 13. "1 1": 6 + 5 + 6.
    // "金": ink 12, advance 13. "12\n1": two lines.
    const Case cases[] = {
        {"12", {13, 14}}, {"21", {13, 14}}, {"1 1", {17, 14}}, {"金", {13, 14}}, {"12\n1", {13, 28}}, {"", {0, 14}}};
    // The sizes are read straight after set_text, with no frame between. Without a box the content
    // size follows the text: the widest line by 14 for each line, and an empty text still keeps
    // the height of one line.
    for (const auto& c : cases) {
        label->set_text(c.text);
        EXPECT_EQ(label->text_size(), c.size) << c.text;
        EXPECT_EQ(label->content_size(), c.size) << c.text;
    }
}

TEST_F(BitmapTextTest, GlyphsSitAtTheirOffsetsFromThePen) {
    auto label = BitmapText::create("12.金", "res/f/digits.fnt");
    const auto quads = label->glyph_quads();
    ASSERT_EQ(quads.size(), 4u);
    // y up: a glyph's bottom is the line's top (14) less its offset and height.
    const struct {
        // The pens stand at 0, 6, 13 and 16, the sums of the advances before each glyph. The '.'
        // thus starts at 13 + 0, and its bottom is 14 - 10 - 2 = 2. All four bottoms come to 2,
        // the line height less the base.
        const char* ch;
        Rect quad, source;
    } expected[] = {
        {"1", {{1, 2}, {4, 10}}, {{0, 0}, {4, 10}}},
        {"2", {{6, 2}, {6, 10}}, {{4, 0}, {6, 10}}},
        {".", {{13, 2}, {2, 2}}, {{10, 8}, {2, 2}}},
        {"金", {{16, 2}, {12, 12}}, {{12, 0}, {12, 12}}},
    };
    for (size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(expected[i].ch);
        EXPECT_EQ(quads[i].character, expected[i].ch);
        EXPECT_EQ(quads[i].quad.origin, expected[i].quad.origin);
        EXPECT_EQ(quads[i].quad.size, expected[i].quad.size);
        EXPECT_EQ(quads[i].source.origin, expected[i].source.origin);
    }
}

TEST_F(BitmapTextTest, ALineIsAlignedInItsBox) {
    auto label = BitmapText::create("12", "res/f/digits.fnt");
    label->set_box({40, 30});
    EXPECT_EQ(label->content_size(), (Size{40, 30}));
    // Centred, the spare width of 27 halves to 13.5 and is rounded to 14, so the line starts on a
    // whole unit and the '1' at 15. Upright, the middle of the box is 15 and the line's top 15 + 7
    // = 22; the '1' has its bottom 2 + 10 = 12 below that, at 10.
    struct Case {
        TextAlign h;
        TextVAlign v;
        Vec2 first; // the '1' quad's bottom left
    };
    // The line is 13 wide and 14 high; its '1' lies 1 right of the pen and 2 above the line's bottom.
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, {1, 30 - 12}},
        {TextAlign::Right, TextVAlign::Bottom, {40 - 13 + 1, 2}},
        {TextAlign::Center, TextVAlign::Center, {std::round((40 - 13) / 2.0f) + 1, 22 - 12}},
    };
    for (const auto& c : cases) {
        label->set_align(c.h, c.v);
        EXPECT_EQ(label->glyph_quads().at(0).quad.origin, c.first);
    }
}

TEST_F(BitmapTextTest, AMissingGlyphIsSkippedAndLoggedOnce) {
    auto label = BitmapText::create("1x2", "res/f/digits.fnt");
    // The 'x' takes no width: the size is that of "12".
    EXPECT_EQ(label->text_size(), (Size{13, 14}));
    EXPECT_EQ(label->display_text(), "12");
    // The same character comes up again in a new text and then in a second label, and still there
    // is one log line: the record is kept with the font cache, not with each label.
    label->set_text("x1");
    auto other = BitmapText::create("2x", "res/f/digits.fnt");
    EXPECT_EQ(logged_with("has no glyph for 'x'"), 1);
    EXPECT_EQ(BitmapFontCache::instance().missing_glyph_count(), 1u);
    // Another character gets a line of its own, which names the font file.
    label->set_text("y");
    EXPECT_EQ(logged_with("res/f/digits.fnt has no glyph for 'y'"), 1);
}

TEST_F(BitmapTextTest, ALineWiderThanItsBoxEndsInAnEllipsis) {
    struct Case {
        const char* font;
        float width;
        const char* shown;
    };
    // "121212" is 39 wide. "..." from '.' is 9; '…' is 8; the bare font only cuts.
    const Case cases[] = {
        {"res/f/digits.fnt", 39, "121212"},
        {"res/f/digits.fnt", 38, "1212..."}, // 26 + 9 = 35 fits, "12121" + "..." = 41 does not
        {"res/f/digits.fnt", 20, "1..."},
        {"res/f/digits.fnt", 8, "..."},
        {"res/f/ellipsis.fnt", 22, "12…"},
        {"res/f/bare.fnt", 20, "111"},
    };
    // The longest beginning that fits together with the ellipsis is kept. At 20, "1" and "..."
    // take 6 + 9 = 15, while "12" would make 22. With '…' at 22, "12" gives 13 + 8 = 21. The bare
    // font fits three advances of 6 into 20. A text exactly as wide as its box, 39, stays whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.width));
        // The bare font knows only '1', so it gets a text of ones. The std::string makes this a
        // comparison of characters and not of pointers.
        auto label = BitmapText::create(c.font == std::string("res/f/bare.fnt") ? "111111" : "121212", c.font);
        label->set_box({c.width, 0});
        EXPECT_EQ(label->display_text(), c.shown);
        // An ellipsis is not cut itself: in a box of 8 the three dots stay, 9 wide. That one case
        // may be wider than its box.
        if (std::string(c.shown) != "...") {
            EXPECT_LE(label->text_size().width, c.width);
        }
        EXPECT_EQ(label->content_size().width, c.width);
    }
}

TEST_F(BitmapTextTest, AMissingFontOrPageIsAMissingAssetAndShowsNothing) {
    auto no_font = BitmapText::create("12", "res/f/nope.fnt");
    EXPECT_FALSE(no_font->has_font());
    EXPECT_TRUE(no_font->glyph_quads().empty());
    EXPECT_EQ(no_font->display_text(), "");
    EXPECT_TRUE(director().missing_assets().count("res/f/nope.fnt"));

    // Here the font file is found and its page is not. The label counts as having no font all the
    // same, and the missing asset is recorded under the page's path.
    auto no_page = BitmapText::create("11", "res/f/nopage.fnt");
    EXPECT_FALSE(no_page->has_font());
    EXPECT_TRUE(director().missing_assets().count("res/f/nopage.png"));

    // The font may come later: the text waits for it.
    no_font->set_font_file("res/f/digits.fnt");
    // The text given at creation was kept, so setting a font that exists is enough to show it.
    EXPECT_EQ(no_font->display_text(), "12");
    EXPECT_EQ(no_font->text_size(), (Size{13, 14}));
}

TEST_F(BitmapTextTest, ALayoutBuildsABitmapTextWithItsFontBoxAndTint) {
    const std::string json = R"({"format": "wlqp-layout", "version": 1, "root": {"type": "Panel", "children": [
        {"type": "BitmapText", "name": "Score", "font_file": "res/f/digits.fnt", "text": "+121212",
         "w": 30, "align": "right", "color": "#ff8000"}]}})";
    auto root = layout::Loader::instance().create_node_from_bytes(json, "Scores.csb");
    ASSERT_TRUE(root);
    // The node is found by the "name" from the layout and is null if it has another type.
    auto* score = root->find_as<BitmapText>("Score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->font_file(), "res/f/digits.fnt");
    EXPECT_EQ(score->display_text(), "121..."); // '+' is not in the font; 19 + 9 = 28 fits 30
    // The layout gives only a width; the height of 14 comes from the font's line.
    EXPECT_EQ(score->content_size(), (Size{30, 14}));
    EXPECT_EQ(score->color(), (Color3B{255, 128, 0}));
    const auto quads = score->glyph_quads();
    // The shown line is 28 wide and starts at 2 in the box of 30. The last '.' has its pen at 27
    // and 2 of ink in an advance of 3, so it ends at 29.
    EXPECT_EQ(quads.back().quad.max_x(), 30 - 1); // right-aligned: the last '.' ends at the line's end less 1
}

TEST_F(BitmapTextTest, TheLayoutReaderRefusesAFontFileThatIsNoString) {
    const std::string json =
        R"({"format": "wlqp-layout", "version": 1, "root": {"type": "BitmapText", "font_file": 3}})";
    // A wrong type in one key refuses the whole layout: the loader returns null and logs the
    // reason.
    EXPECT_FALSE(layout::Loader::instance().create_node_from_bytes(json, "Bad.csb"));
    EXPECT_EQ(logged_with("\"font_file\" must be a string"), 1);
}

// ---- Drawing ----

Color4B pixel(const Pixels& p, int x, int y) {
    // The same layout as in fill, row 0 at the top. The point must lie within the picture.
    const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

// These tests read back real pixels, so the fixture sets up an offscreen renderer and its own
// scene instead of building on EngineTest.
class BitmapTextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        screen_ = std::make_unique<OffscreenRenderer>(1920, 1080); // one pixel per design unit
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // working renderer.
        ASSERT_TRUE(screen_->ok());
        Director::instance().textures().clear();
        BitmapFontCache::instance().clear();
        root_ = write_fixture_fonts();
        Director::instance().files().set_asset_root(root_.string());
        scene_ = Scene::create();
        Director::instance().run_with_scene(scene_);
    }
    // The scene and the cached textures go while the renderer still exists, because an SDL texture
    // belongs to the renderer that made it. The renderer is reset only after them.
    void TearDown() override {
        scene_.reset();
        Director::instance().textures().clear();
        BitmapFontCache::instance().clear();
        screen_.reset();
        fs::remove_all(root_);
    }
    /// A label with its bottom-left corner at design (100, 100).
    RefPtr<BitmapText> place(const std::string& text, const std::string& font) {
        auto label = BitmapText::create(text, font);
        // With the anchor at the corner, a quad's place in the label plus 100 is its place on the
        // screen.
        label->set_anchor({0, 0});
        label->set_position(100, 100);
        scene_->add_child(label.get());
        return label;
    }
    Pixels frame() {
        // The frame has to be drawn before it is read: a change to a node shows only in a picture
        // taken after it.
        Director::instance().draw(true);
        return Director::instance().renderer()->read_frame();
    }
    // Window rows count from the top: design y maps to row 1080 - y.
    static Color4B at(const Pixels& p, float x, float y) {
        // The extra 1 is there because rows count from 0: design y 0 is the last row, 1079, and y
        // 106 is row 973.
        return pixel(p, static_cast<int>(x), 1080 - 1 - static_cast<int>(y));
    }

    std::unique_ptr<OffscreenRenderer> screen_;
    RefPtr<Scene> scene_;
    fs::path root_;
};

TEST_F(BitmapTextDrawing, EachGlyphLandsOnItsPixels) {
    place("12金", "res/f/digits.fnt");
    const Pixels p = frame();
    // '1' covers x 101..104, y 102..111; '2' x 106..111; '金' x 113..124, y 102..113.
    EXPECT_EQ(at(p, 102, 106), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(p, 108, 106), (Color4B{0, 255, 0, 255}));
    // Row 112 lies above the digits, which end at 111, so only the taller glyph reaches it.
    EXPECT_EQ(at(p, 118, 112), (Color4B{255, 255, 255, 255}));
    // The '1' has 1 blank unit, 4 of ink and 1 blank unit in its advance of 6, which leaves column
    // 105 empty.
    EXPECT_EQ(at(p, 105, 106), (Color4B{0, 0, 0, 255})); // between '1' and '2'
    EXPECT_EQ(at(p, 102, 100), (Color4B{0, 0, 0, 255})); // below the glyphs' offsets
}

TEST_F(BitmapTextDrawing, TheNodeColourTintsAndAncestorsFadeIt) {
    auto label = place("金", "res/f/digits.fnt");
    // The glyph is white on the page, so the tint comes out unchanged in the pixel.
    label->set_color({255, 128, 0});
    Pixels p = frame();
    const Color4B tinted = at(p, 106, 108); // '金' covers x 100..111
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 1);
    EXPECT_EQ(tinted.b, 0);
    // Set on the scene and not on the label, so the fade has to come down the tree. It works on
    // top of the tint: 255 * 128 / 255 = 128 for red and 128 * 128 / 255, about 64, for green. The
    // tolerances leave room for rounding.
    scene_->set_opacity(128);
    p = frame();
    EXPECT_NEAR(at(p, 106, 108).r, 128, 2); // over a black screen
    EXPECT_NEAR(at(p, 106, 108).g, 64, 2);
}

TEST_F(BitmapTextDrawing, AMissingFontDrawsNothing) {
    place("12", "res/f/nope.fnt");
    place("11", "res/f/nopage.fnt");
    const Pixels p = frame();
    // The area covers all the ink "12" would have, x 101 to 111 and y 102 to 111, with a margin.
    // The ASSERT stops at the first wrong pixel instead of reporting up to 480 of them.
    for (float x = 100; x < 130; x += 1)
        for (float y = 100; y < 116; y += 1) ASSERT_EQ(at(p, x, y), (Color4B{0, 0, 0, 255})) << x << "," << y;
    EXPECT_TRUE(Director::instance().missing_assets().count("res/f/nope.fnt"));
    EXPECT_TRUE(Director::instance().missing_assets().count("res/f/nopage.png"));
}

TEST_F(BitmapTextDrawing, APageOfAnotherSizeIsRefused) {
    // The file claims a page of 32 by 32, while digits.png is 32 by 16. The glyph's rectangle fits
    // the claimed size, so the text alone gives no reason to refuse it; the mismatch shows only
    // against the picture itself.
    std::ofstream(root_ / "res/f/wrong.fnt")
        << std::string(kBareFont).replace(std::string(kBareFont).find("[32, 16]"), 8, "[32, 32]");
    auto label = place("1", "res/f/wrong.fnt");
    EXPECT_FALSE(label->has_font());
    const Pixels p = frame();
    // The place where the '1' would be red stays black.
    EXPECT_EQ(at(p, 102, 106), (Color4B{0, 0, 0, 255}));
}

} // namespace
