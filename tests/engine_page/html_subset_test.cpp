// The page reader: what blocks a page becomes, and that hostile pages stay bounded.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "engine/ui/html_subset.h"

using namespace engine::html;
using namespace std::string_literals;

namespace {

std::string hex(engine::Color3B c) {
    char b[8];
    std::snprintf(b, sizeof b, "%02x%02x%02x", c.r, c.g, c.b);
    return b;
}

/// Runs as text: **bold**, {rrggbb:coloured}, ⏎ for a break, [src WxH] for a picture.
std::string dump(const std::vector<Run>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (r.kind == Run::Kind::Break) {
            out += "⏎";
            continue;
        }
        // A picture in a line shows its path only; sizes are written for picture blocks.
        std::string s = r.kind == Run::Kind::Picture ? "[" + r.src + "]" : r.text;
        // Bold is wrapped first, so the stars stand inside the colour braces, as in
        // {c0392b:**粗**}. Neighbouring runs are not joined, so the expected strings also fix where
        // the reader splits them.
        if (r.style.bold) s = "**" + s + "**";
        if (r.style.color) s = "{" + hex(*r.style.color) + ":" + s + "}";
        out += s;
    }
    return out;
}

/// Blocks as "H1 title | P text | L0* item | L1#2 item | T [th:a|b] [c|d] | I src", "^" marks centring.
std::string dump(const Page& page) {
    std::string out;
    for (auto& b : page.blocks) {
        if (!out.empty()) out += " | ";
        // Of the alignments only centring is shown, and not for pictures or cells; the cells'
        // alignment has a test of its own.
        if (b.align == Align::Center && b.kind != BlockKind::Picture) out += "^";
        switch (b.kind) {
            case BlockKind::Heading:
                out += "H" + std::to_string(b.level) + " " + dump(b.runs);
                break;
            case BlockKind::Paragraph:
                out += "P " + dump(b.runs);
                break;
            case BlockKind::ListItem:
                out += "L" + std::to_string(b.level) + (b.ordered ? "#" + std::to_string(b.number) : "*") + " " +
                       dump(b.runs);
                break;
            case BlockKind::Picture: {
                // at(0) throws if a picture block came without a run, which fails the test instead
                // of reading past the end.
                const Run& r = b.runs.at(0);
                char size[32];
                // %g drops needless decimals: a width of 100 prints as 100, and a size that was
                // not given as 0x0.
                std::snprintf(size, sizeof size, " %gx%g", r.width, r.height);
                out += "I " + r.src + size;
                break;
            }
            case BlockKind::Table:
                out += "T";
                for (auto& row : b.rows) {
                    out += " [";
                    for (size_t c = 0; c < row.cells.size(); ++c)
                        out += (c ? "|" : "") + std::string(row.cells[c].header ? "th:" : "") + dump(row.cells[c].runs);
                    out += "]";
                }
                break;
        }
    }
    return out;
}

// Walks from lead byte to lead byte. n is the number of continuation bytes the lead byte promises,
// 0 to 3, and 9 marks a byte that cannot lead. Only this structure is checked; what becomes of
// overlong and surrogate encodings is fixed by a row of kCases.
bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
        // For n = 0 the added 1 puts the bound out of reach. Otherwise a character cut off at the
        // end is caught: in a 2-byte string whose lead byte promises n = 2, 0 + 2 >= 2 holds and
        // the function returns before the loop reads past the end.
        if (n == 9 || i + n >= s.size() + (n == 0 ? 1 : 0)) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

// Adds up the text of runs in blocks and in table cells, since a table keeps its text in rows. The
// title is not counted.
size_t text_bytes(const Page& p) {
    size_t n = 0;
    auto count = [&](const std::vector<Run>& runs) {
        for (auto& r : runs) n += r.text.size(); // alternative texts of pictures included
    };
    for (auto& b : p.blocks) {
        count(b.runs);
        for (auto& row : b.rows)
            for (auto& c : row.cells) count(c.runs);
    }
    return n;
}

/// What every page must hold, whatever it was read from.
void expect_sound(const Page& p) {
    EXPECT_LE(p.blocks.size(), kMaxBlocks);
    EXPECT_LE(text_bytes(p), kMaxTextBytes);
    EXPECT_TRUE(valid_utf8(p.title));
    // Counted over the whole page, because kMaxCells limits all tables together, while kMaxColumns
    // limits each row.
    size_t cells = 0;
    auto check_runs = [&](const std::vector<Run>& runs) {
        for (auto& r : runs) {
            EXPECT_TRUE(valid_utf8(r.text));
            // A path that is_asset_path refuses must never get as far as a picture run.
            if (r.kind == Run::Kind::Picture) {
                EXPECT_TRUE(is_asset_path(r.src)) << r.src;
            }
        }
    };
    for (auto& b : p.blocks) {
        check_runs(b.runs);
        if (b.kind == BlockKind::Heading) {
            EXPECT_GE(b.level, 1);
            EXPECT_LE(b.level, 3);
        }
        // A table holds its content in rows and the other kinds in runs. A block with neither
        // should have been left out of the page.
        if (b.kind == BlockKind::Table) {
            EXPECT_FALSE(b.rows.empty());
        } else {
            EXPECT_FALSE(b.runs.empty());
        }
        for (auto& row : b.rows) {
            EXPECT_GE(row.cells.size(), 1u);
            EXPECT_LE(row.cells.size(), kMaxColumns);
            cells += row.cells.size();
            for (auto& c : row.cells) check_runs(c.runs);
        }
    }
    EXPECT_LE(cells, kMaxCells);
}

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// blocks is the page in the notation of dump(const Page&); an empty string means that no block may
// remain.
struct Case {
    const char* name;
    std::string html;
    std::string blocks;
};

// Some inputs need care in C++. The zero byte is written as "\0"s, because a plain literal would
// end there when turned into a string. The literal is split before the c that follows \xfe,
// because the hex escape would swallow it as another digit. Entities are decoded once: the alt
// text &amp;lt; gives &lt; and goes no further. Numeric entities for zero, surrogates or values
// beyond Unicode become U+FFFD, while one with nine digits or none stays as typed.
const Case kCases[] = {
    {"headings", "<h1>标题</h1><h2>二</h2><h5>五</h5><p>正文</p>", "H1 标题 | H2 二 | H3 五 | P 正文"},
    {"white space collapses", "<p>  a \n\t b  </p>", "P a b"},
    {"a line break between CJK leaves no space", "<p>第一行\n  第二行</p>", "P 第一行第二行"},
    {"spaces around numbers in CJK stay", "<p>共 108 张</p>", "P 共 108 张"},
    {"bold", "<p>a <b>b</b> <strong>c</strong></p>", "P a **b** **c**"},
    {"colour and bold nest",
     "<p><span style=\"color: #C0392B\">红<b>粗</b></span>黑</p>",
     "P {c0392b:红}{c0392b:**粗**}黑"},
    {"font colour by name and short hex",
     "<font color=red>r</font><font color='#0f0'>g</font>",
     "P {ff0000:r}{00ff00:g}"},
    {"span weight", "<span style=\"font-weight:bold\">b</span>", "P **b**"},
    {"entities", "<p>&amp;&lt;&gt;&quot;&apos;&nbsp;&#65;&#x4e2D;&unknown;&amp</p>", "P &<>\"'\u00A0A中&unknown;&amp"},
    {"bad numeric entities", "<p>&#0;&#xD800;&#x110000;&#123456789;&#;</p>", "P \uFFFD\uFFFD\uFFFD&#123456789;&#;"},
    {"lists", "<ul><li>a<li>b</ul><ol><li>c</li><li>d</li></ol>", "L0* a | L0* b | L0#1 c | L0#2 d"},
    {"nested lists", "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>", "L0* a | L1* b | L0* c"},
    {"a list item without a list", "<li>x</li>", "L0* x"},
    {"table",
     "<table><tr><th>h1</th><th>h2</th></tr><tr><td>a</td><td><b>b</b></td></tr></table>",
     "T [th:h1|th:h2] [a|**b**]"},
    {"table sections are transparent",
     "<table><thead><tr><th>h</th></tr></thead><tbody><tr><td>a</td></tr></tbody></table>",
     "T [th:h] [a]"},
    {"unclosed cells and rows", "<table><tr><td>a<td>b<tr><td>c", "T [a|b] [c]"},
    {"text outside cells gets a cell", "<table>x<tr><td>y</table>", "T [x] [y]"},
    {"an empty table vanishes", "<table><tr></tr></table><p>p</p>", "P p"},
    {"a table inside a cell becomes its lines",
     "<table><tr><td>a<table><tr><td>b</td><td>c</td></tr></table>d</td></tr></table>",
     "T [a⏎b c d]"},
    {"blocks inside a cell are lines",
     "<table><tr><td><p>a</p><p>b</p><ul><li>c</ul></td></tr></table>",
     "T [a⏎b⏎• c]"},
    {"bold ends with its cell", "<table><tr><td><b>a</td><td>b</td></tr></table>", "T [**a**|b]"},
    {"a picture block", "<img src=\"res/pages/a.png\" width=\"100\" height=\"50px\">", "I res/pages/a.png 100x50"},
    {"a picture in a line", "<p>x <img src=a.png> y</p>", "P x [a.png] y"},
    {"a picture's percentage width is dropped", "<img src=a.png width=50%>", "I a.png 0x0"},
    {"unsafe sources show their alt text",
     "<p><img src=\"/etc/passwd\" alt=\"A\"><img src=\"../x.png\"><img src=\"http://h/y.png\" alt=\"&amp;lt;\"></p>",
     "P A&lt;"},
    {"script, style, title and comments are not text",
     "<title>T</title><script>var s='<p>x</p>';</script><style>p{}</style><!-- <p>c</p> --><p>y</p>",
     "P y"},
    {"unknown elements are transparent", "<p>a<i>b</i><blink>c</blink><a href=x>d</a></p>", "P abcd"},
    {"breaks, at most one empty line", "<p>a<br>b<br><br><br><br>c<br></p>", "P a⏎b⏎⏎c"},
    {"empty blocks vanish", "<p> </p><h2></h2><li></li><p><br></p>", ""},
    {"stray end tags are ignored", "</p></b></table></li></ul>text", "P text"},
    {"a lone '<' is text", "<p>1 < 2, 3<4, <> </ p></p>", "P 1 < 2, 3<4, <>"},
    {"upper case names", "<P ALIGN=CENTER><B>x</B></P><H2 style=\"text-align:center\">t</H2>", "^P **x** | ^H2 t"},
    {"divisions end paragraphs", "<div>a<div>b</div>c</div>", "P a | P b | P c"},
    {"control and invalid bytes",
     "<p>a\x01\x7f"s + "\0"s +
         "b\xff\xfe"
         "c\xe4\xb8</p>",
     "P ab\uFFFD\uFFFDc\uFFFD\uFFFD"},
    {"overlong and surrogate encodings", "<p>\xc0\xaf\xed\xa0\x80x</p>", "P \uFFFD\uFFFD\uFFFD\uFFFD\uFFFDx"},
    {"an unclosed tag at the end is dropped", "<p>a<b", "P a"},
    {"an unclosed attribute value at the end is dropped", "<p>a<img src=\"x", "P a"},
    {"an unclosed comment ends the page", "<p>a</p><!-- never <p>b</p>", "P a"},
    {"an unclosed script ends the page", "<p>a</p><script>x<p>b</p>", "P a"},
    {"a script end tag must be whole", "<script>a</scripts>b</script><p>c</p>", "P c"},
};

} // namespace

TEST(HtmlSubset, ReadsEachCaseIntoItsBlocks) {
    for (const auto& c : kCases) {
        Page p = parse(c.html);
        EXPECT_EQ(dump(p), c.blocks) << c.name;
        expect_sound(p);
    }
}

TEST(HtmlSubset, KeepsTheTitleApart) {
    Page p = parse("<head><title>  望岚\n 规则 &amp; 玩法 </title></head><body><p>x</p>");
    // The line break becomes a space here although it stands between Chinese characters; in a
    // paragraph, as kCases shows, it would leave none.
    EXPECT_EQ(p.title, "望岚 规则 & 玩法");
    EXPECT_EQ(dump(p), "P x");
}

// Numbers belong to a list, not to a level: the inner list starts at 1, the outer one goes on with
// 2 after it, and the next list at the same level starts at 1 again.
TEST(HtmlSubset, ListNumbersCountPerList) {
    Page p = parse("<ol><li>a<ol><li>b<li>c</ol><li>d</ol><ol><li>e</ol>");
    EXPECT_EQ(dump(p), "L0#1 a | L1#1 b | L1#2 c | L0#2 d | L0#1 e");
}

// Alignment may come from the align attribute or from the style. It is read from the cells
// directly because dump does not show it.
TEST(HtmlSubset, AlignmentAndHeaderCells) {
    Page p = parse("<table><tr><th>h</th><td align=right>r</td><td style='text-align:center'>c</td></tr></table>");
    ASSERT_EQ(p.blocks.size(), 1u);
    const auto& cells = p.blocks[0].rows.at(0).cells;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0].header);
    EXPECT_EQ(cells[1].align, Align::Right);
    EXPECT_EQ(cells[2].align, Align::Center);
    EXPECT_FALSE(p.truncated);
}

TEST(HtmlSubset, ARowKeepsAtMostItsColumnsAndTheRestInItsLastCell) {
    std::string row = "<table><tr>";
    for (int i = 0; i < 15; ++i) row += "<td>" + std::to_string(i) + "</td>";
    Page p = parse(row + "</tr></table>");
    ASSERT_EQ(p.blocks.size(), 1u);
    const auto& cells = p.blocks[0].rows.at(0).cells;
    ASSERT_EQ(cells.size(), kMaxColumns);
    // Fifteen cells, 0 to 14, go in. The twelfth is the last one kept and takes the text of 12, 13
    // and 14 after its own 11, joined by spaces.
    EXPECT_EQ(plain_text(cells.back().runs), "11 12 13 14");
    // Merging cells counts as truncation even though no text was lost.
    EXPECT_TRUE(p.truncated);
}

TEST(HtmlSubset, HostilePagesStayBounded) {
    struct Hostile {
        const char* name;
        std::string html;
    };
    // One round is 91 bytes in UTF-8 and holds a heading, a paragraph and a table, so 60 000
    // rounds are about 5.5 MB and 180 000 blocks.
    const std::string five_mb_page =
        repeat("<h2>规则</h2><p>四人一桌，<b>144</b> 张牌。</p><table><tr><td>a</td></tr></table>", 60000);
    const Hostile cases[] = {
        {"10 000 nested bold", repeat("<b>", 10000) + "x" + repeat("</b>", 10000)},
        {"10 000 nested spans", repeat("<span style='color:#123456'>", 10000) + "x"},
        {"10 000 nested divisions", repeat("<div>", 10000) + "x" + repeat("</div>", 10000)},
        {"10 000 nested lists", repeat("<ul><li>", 10000) + "x"},
        {"10 000 nested tables", repeat("<table><tr><td>", 10000) + "x" + repeat("</td></tr></table>", 10000)},
        {"10 000 unclosed paragraphs", repeat("<p>a", 10000)},
        {"a 5-MB page", five_mb_page},
        {"5 MB of breaks", "<p>" + repeat("<br>a", 1 << 20)},
        {"5 MB of pictures", repeat("<img src=a.png>", 400000)},
        {"pictures with long alternative texts", repeat("<img src=a.png alt='" + std::string(1000, 'a') + "'>", 5000)},
        {"5 MB of '<'", std::string(5 << 20, '<')},
        {"5 MB of cells", "<table>" + repeat("<tr><td>x", 600000)},
        {"5 MB of closing marks", "<p>" + std::string(5 << 20, ',')},
        {"5 MB in one attribute", "<img alt=\"" + std::string(5 << 20, 'a')},
        {"5 MB of entities", "<p>" + repeat("&#x4e2d;&amp;", 400000)},
        {"a huge tag name", "<" + std::string(1 << 20, 'x') + ">y"},
        {"many attributes", "<p " + repeat("a=b ", 100000) + ">z"},
    };
    // The exact blocks do not matter here. A case passes if parse returns without exhausting the
    // stack or memory and the result keeps the limits; no time is measured.
    for (const auto& c : cases) {
        Page p = parse(c.html);
        SCOPED_TRACE(c.name);
        expect_sound(p);
    }
    Page big = parse(five_mb_page);
    EXPECT_TRUE(big.truncated);
    EXPECT_GT(big.blocks.size(), 100u); // what fits is kept
    EXPECT_EQ(big.blocks[0].kind, BlockKind::Heading);
    // Nesting the same style adds nothing: one bold run is left of 10 000 tags.
    EXPECT_EQ(dump(parse(repeat("<b>", 10000) + "x" + repeat("</b>", 10000))), "P **x**");
    // List levels count from 0, so the deepest one the reader gives is kMaxDepth - 1.
    EXPECT_EQ(parse(repeat("<ul><li>", 10000) + "x").blocks.back().level, static_cast<int>(kMaxDepth) - 1);
}

TEST(HtmlSubset, RandomBytesAndMarkupNeverBreakTheReader) {
    // Halves of constructs, such as an open attribute, a lone quote and single bytes of a longer
    // character, can meet in any order. The zero byte is built with a count because the literal
    // "\0" would give an empty string.
    const std::vector<std::string> pieces = {"<p>",       "</p>",
                                             "<b>",       "</b>",
                                             "<table>",   "<tr>",
                                             "<td>",      "</td>",
                                             "<th>",      "</table>",
                                             "<ul>",      "<li>",
                                             "</ul>",     "<ol>",
                                             "<h1>",      "</h1>",
                                             "<br>",      "<img src=a.png width=9999999>",
                                             "<img src=", "<span style='color:",
                                             "'>",        "</span>",
                                             "<!--",      "-->",
                                             "<script>",  "</script>",
                                             "&",         "&#",
                                             "&#x",       ";",
                                             "&amp;",     "<",
                                             ">",         "\"",
                                             "'",         " ",
                                             "\n",        "中",
                                             "\xe4",      "\xb8",
                                             "\xff",      std::string(1, '\0'),
                                             "x",         "<title>",
                                             "</",        "=",
                                             "/>"};
    // The seed is fixed, and the standard defines the output of mt19937, so a failing round can be
    // repeated by its number. Taking remainders instead of using a distribution keeps that true
    // across standard libraries.
    std::mt19937 rng(20240501);
    for (int round = 0; round < 300; ++round) {
        std::string html;
        // Gives 0 to 399 pieces, so an empty page is possible.
        size_t n = rng() % 400;
        for (size_t i = 0; i < n; ++i) html += pieces[rng() % pieces.size()];
        Page p = parse(html);
        SCOPED_TRACE(round);
        expect_sound(p);
    }
}

TEST(HtmlSubset, Colours) {
    struct C {
        const char* text;
        std::optional<engine::Color3B> colour;
    };
    // The short form doubles each digit, so #abc is aa, bb, cc. A channel above 255 or a wrong
    // number of channels refuses the whole colour; nothing is clamped or filled in.
    const C cases[] = {
        {"#abc", engine::Color3B{0xaa, 0xbb, 0xcc}},
        {" #A0b1C2 ", engine::Color3B{0xa0, 0xb1, 0xc2}},
        {"rgb(1, 2, 255)", engine::Color3B{1, 2, 255}},
        {"Red", engine::Color3B{255, 0, 0}},
        {"#abcd", std::nullopt},
        {"#ggg", std::nullopt},
        {"rgb(256,0,0)", std::nullopt},
        {"rgb(1,2)", std::nullopt},
        {"rgb(1,2,3,4)", std::nullopt},
        {"", std::nullopt},
        {"chartreuse-ish", std::nullopt},
    };
    for (auto& c : cases) EXPECT_EQ(parse_color(c.text), c.colour) << c.text;
}

TEST(HtmlSubset, PicturePathsStayBelowTheAssetRoot) {
    struct P {
        std::string path;
        bool ok;
    };
    // Refused are an empty path, a leading or trailing slash, empty, . and .. segments, URLs,
    // backslashes, spaces, bytes outside ASCII and a name of 300 characters. res/../../x.png shows
    // that .. is refused inside a path too, not only at its start.
    const P cases[] = {
        {"res/pages/mj_dots.png", true},
        {"a.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x.png", false},
        {"res/../../x.png", false},
        {"a//b.png", false},
        {"a/./b.png", false},
        {"http://h/x.png", false},
        {"C:\\x.png", false},
        {"res/a b.png", false},
        {"res/", false},
        {std::string(300, 'a'), false},
        {"res/\xe4\xb8\xad.png", false},
    };
    for (auto& c : cases) EXPECT_EQ(is_asset_path(c.path), c.ok) << c.path;
}
