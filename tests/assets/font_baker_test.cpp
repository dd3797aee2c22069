// Bitmap fonts from font tables: the page and .fnt the engine reads, drawn with the face's real metrics; table
// faults with file and line; layouts that name fonts; the incremental skip.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "baker_run.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/renderer.h"

namespace baker_test {
namespace {

namespace fs = std::filesystem;

BakerRun bake(const std::string& tree, const fs::path& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--assets", fixture(tree).string(), "--out", out.string()};
    args.insert(args.end(), more.begin(), more.end());
    return run_baker(args);
}

// One bake serves the whole suite, so its tests may only read the output folder: a change by one
// would reach the others.
class GoodFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = new ScratchDir;
        run_ = new BakerRun(bake("fonts_good", out_->path()));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete out_;
    }
    // The suite's set-up does not check the bake itself. Each test does so here and stops with the
    // baker's own output if it failed.
    void SetUp() override { ASSERT_EQ(run_->exit_code, 0) << run_->output; }

    static engine::BitmapFont read_font() {
        std::string error;
        auto font = engine::read_bitmap_font(read_text(out_->path() / "res/f/score.fnt"), "res/f/score.fnt", error);
        EXPECT_TRUE(font) << error;
        // After a failed read the tests get an empty font, so a glyph lookup with at() throws
        // instead of reading an empty optional.
        return font.value_or(engine::BitmapFont{});
    }

    static ScratchDir* out_;
    static BakerRun* run_;
};

ScratchDir* GoodFont::out_ = nullptr;
BakerRun* GoodFont::run_ = nullptr;

TEST_F(GoodFont, TheEngineReadsEveryGlyphOfTheTableOnAPageOfTheNamedSize) {
    const engine::BitmapFont font = read_font();
    EXPECT_EQ(font.page, "res/f/score.png");
    const auto [w, h] = png_size(out_->path() / "res/f/score.png");
    // The size named in the .fnt must agree with the one in the PNG's header, since glyph
    // rectangles are positions on that page.
    EXPECT_EQ(font.page_size, (engine::Size{static_cast<float>(w), static_cast<float>(h)}));
    std::string glyphs;
    for (const auto& [ch, g] : font.glyphs) glyphs += ch;
    // The two Chinese characters come last because their UTF-8 forms begin with 0xE4 and 0xE9,
    // above any ASCII byte.
    EXPECT_EQ(glyphs, " +-.0123456789w万金"); // in byte order, as the font's map keeps them

    // No two glyph pictures share a pixel.
    for (const auto& [a, ga] : font.glyphs)
        for (const auto& [b, gb] : font.glyphs)
            if (a < b && ga.rect.size.width > 0 && gb.rect.size.width > 0) {
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Touching is allowed: a glyph that ends at 20 and one that starts at 20
                // share no pixel.
                const bool apart = ga.rect.max_x() <= gb.rect.min_x() || gb.rect.max_x() <= ga.rect.min_x() ||
                                   ga.rect.max_y() <= gb.rect.min_y() || gb.rect.max_y() <= ga.rect.min_y();
                EXPECT_TRUE(apart) << a << " and " << b;
            }
}

TEST_F(GoodFont, MetricsAreTheFacesOwn) {
    const engine::BitmapFont font = read_font();
    const auto& zero = font.glyphs.at("0");
    const auto& dot = font.glyphs.at(".");
    const auto& w = font.glyphs.at("w");
    const auto& space = font.glyphs.at(" ");
    const auto& wan = font.glyphs.at("万");
    // Digits share one advance (the face's figures are tabular); '.' and ' ' are narrower, '万' a full em.
    for (const char* d : {"1", "2", "7", "9"}) EXPECT_EQ(font.glyphs.at(d).advance, zero.advance) << d;
    EXPECT_LT(dot.advance, zero.advance);
    EXPECT_GT(w.advance, dot.advance);
    EXPECT_GE(wan.advance, 32 + 2 * 2); // 32-pixel em plus the outline on both sides
    // A space has no picture but must still move the pen, hence the empty rectangle with an
    // advance above zero.
    EXPECT_EQ(space.rect.size, (engine::Size{0, 0}));
    EXPECT_GT(space.advance, 0);
    // '.' sits on the baseline, far below the digits' tops; everything lies inside the line.
    EXPECT_GT(dot.offset.y, zero.offset.y + 12);
    // Below the baseline only by the outline (2), the shadow's drop (2) and its blur (1).
    EXPECT_GE(dot.offset.y + dot.rect.size.height, font.base);
    // Offsets count downwards from the top of the line, so offset plus height is the picture's
    // lower edge. It may reach at most 5 pixels below the baseline.
    EXPECT_LE(dot.offset.y + dot.rect.size.height, font.base + 2 + 2 + 1);
    for (const auto& [ch, g] : font.glyphs) {
        EXPECT_GE(g.offset.y, 0) << ch;
        EXPECT_LE(g.offset.y + g.rect.size.height, font.line_height) << ch;
    }
    EXPECT_GT(font.base, 0.6 * 32);
    EXPECT_LT(font.base, font.line_height);
}

TEST_F(GoodFont, TheFillRunsFromTheTopColourToTheBottomColourInsideTheOutline) {
    const engine::BitmapFont font = read_font();
    engine::Pixels page;
    ASSERT_TRUE(engine::decode_image_file((out_->path() / "res/f/score.png").string(), page));
    // The '1''s stem: its middle column from top to bottom, opaque pixels only.
    const auto& one = font.glyphs.at("1");
    // The middle of the picture's width is taken to cross the stem, so the column shows the
    // outline at both ends and the fill between them.
    const int x = static_cast<int>(one.rect.origin.x + one.rect.size.width / 2);
    std::vector<engine::Color4B> stem;
    for (int y = static_cast<int>(one.rect.min_y()); y < static_cast<int>(one.rect.max_y()); ++y) {
        // Pixels lie row by row with four bytes each: on a page 64 wide, x = 3 and y = 2 give (2 ×
        // 64 + 3) × 4 = 524.
        const size_t i = (static_cast<size_t>(y) * page.width + x) * 4;
        // Half-transparent pixels, such as those of the blurred shadow, would mix other colours
        // into the samples.
        if (page.rgba[i + 3] == 255) stem.push_back({page.rgba[i], page.rgba[i + 1], page.rgba[i + 2], 255});
    }
    // Guards the fixed indices below: with 16 samples they are 4 and 11, so both exist and the
    // upper one lies above the lower.
    ASSERT_GT(stem.size(), 15u);
    // The outline (#200000) rims the stem; inside it the fill goes from #ffe080 down towards #a05000.
    EXPECT_LT(stem.front().g, 0x30);
    EXPECT_LT(stem.back().g, 0x30);
    // Four samples in from either end is past the outline, which is 2 pixels wide, and so within
    // the fill.
    const engine::Color4B upper = stem[4], lower = stem[stem.size() - 5];
    EXPECT_GT(upper.g, 0xc0);
    EXPECT_GT(upper.r, upper.b);
    // The green part falls from 0xe0 to 0x50, by 144 over the whole fill. A drop of more than 48
    // leaves room for the samples lying inside the ends.
    EXPECT_GT(upper.g, lower.g + 0x30);
    EXPECT_GT(upper.r, lower.r);
}

TEST_F(GoodFont, ALayoutNamesTheFontOfABitmapText) {
    const std::string csb = read_text(out_->path() / "Scores.csb");
    // The layout is searched as text, so the match depends on the exact spacing after the colon.
    EXPECT_NE(csb.find(R"("type": "BitmapText")"), std::string::npos) << csb;
    EXPECT_NE(csb.find(R"("font_file": "res/f/score.fnt")"), std::string::npos) << csb;
}

TEST(FontBakerIncremental, AFontIsRemadeOnlyWhenItsTableChanges) {
    ScratchDir out;
    ASSERT_EQ(bake("fonts_good", out.path(), {"--only", "fonts"}).exit_code, 0);
    const fs::path fnt = out.path() / "res/f/score.fnt";
    const auto first = fs::last_write_time(fnt);

    // Nothing has changed since the first bake, so both the count and the file's unchanged time
    // must show that it was skipped.
    auto run = bake("fonts_good", out.path(), {"--only", "fonts"});
    EXPECT_NE(run.output.find("fonts: 0 made, 1 up to date"), std::string::npos) << run.output;
    EXPECT_EQ(fs::last_write_time(fnt), first);

    // An output older than its table is made again, page and all.
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
    // Only the page is aged and the .fnt stays new, so one old output must be enough to have the
    // font made again.
    fs::last_write_time(out.path() / "res/f/score.png", long_ago);
    run = bake("fonts_good", out.path(), {"--only", "fonts"});
    EXPECT_NE(run.output.find("fonts: 1 made, 0 up to date"), std::string::npos) << run.output;
    EXPECT_GT(fs::last_write_time(out.path() / "res/f/score.png"), long_ago);
}

struct TableFault {
    const char* file; // under fonts_broken/
    int line;         // 0: the whole file
    const char* message;
};

const TableFault kTableFaults[] = {
    {"fonts/unknown_face.font", 1, "unknown face 'comic bold' (sans or serif, regular or bold)"},
    {"fonts/missing_glyph.font", 4, "the face has no glyph '\xf0\x93\x80\x80' (U+13000)"},
    {"fonts/bad_colour.font", 4, "fill: '#ffg000' is not a colour #rrggbb or #rrggbbaa"},
    {"fonts/unknown_key.font", 5, "unknown key 'colour'"},
    {"fonts/given_twice.font", 4, "'size' is given twice (first on line 2)"},
    {"fonts/no_size.font", 0, "a font table needs 'size'"},
    {"fonts/listed_twice.font", 3, "glyph '1' is listed twice"},
    {"fonts/out_of_range.font", 6, "outline: value 40 is out of range [0, 16]"},
    {"fonts/res/p/clash.font", 0, "the page 'res/p/clash.png' is also made by pictures/"},
    {"layouts/missing_font.xml", 3, "missing bitmap font 'res/nope.fnt'"},
    {"layouts/font_on_text.xml", 3, "'font_file' does not apply to Text (it is for BitmapText)"},
};

TEST(FontBakerFaults, EachFaultNamesItsFileAndLineAndMakesNoFont) {
    ScratchDir out;
    const auto run = bake("fonts_broken", out.path(), {"--quiet"});
    EXPECT_EQ(run.exit_code, 1);
    for (const auto& f : kTableFaults) {
        // The line number appears only when it is not 0: bad_colour.font is looked for with ":4"
        // after its path, no_size.font with the path alone.
        const std::string where =
            (fixture("fonts_broken") / f.file).string() + (f.line ? ":" + std::to_string(f.line) : "");
        const std::string expected = where + ": " + f.message;
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
        // Turns a table's path into that of its output: fonts/res/p/clash.font becomes
        // res/p/clash.fnt under the output folder.
        fs::path made = fs::path(f.file).lexically_relative("fonts");
        made.replace_extension(".fnt");
        EXPECT_FALSE(fs::exists(out.path() / made)) << made;
    }
    // The total equals the number of rows in kTableFaults, so an unexpected extra error fails here
    // too. A new fault in the tree needs both a row and a new number.
    EXPECT_NE(run.output.find("wlqp-baker: 11 error(s)"), std::string::npos) << run.output;
}

TEST(FontBakerFaults, AFontThatFailsLeavesNoStaleFntBehind) {
    ScratchDir out;
    fs::create_directories(out.path());
    // Plays the part of a .fnt from an earlier bake. It is not enough for the failing run to write
    // nothing: it has to remove this file.
    std::ofstream(out.path() / "missing_glyph.fnt") << "{}";
    const auto run = bake("fonts_broken", out.path(), {"--only", "fonts", "--quiet"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(fs::exists(out.path() / "missing_glyph.fnt"));
}

} // namespace
} // namespace baker_test
