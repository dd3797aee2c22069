#pragma once
// The small subset of HTML that the app's local pages are written in, read into a flat list of blocks:
// headings h1-h3 (h4-h6 count as h3), paragraphs, list items of ul/ol, tables of tr/th/td, pictures, and inside
// them bold (b, strong), colour (span style="color:…", font color="…") and line breaks (br).
//
// Contract:
//  - Any input is accepted and never read past its end. Other elements are transparent (their text is kept);
//    script, style and title are skipped (the title is kept apart); comments and declarations vanish; unclosed
//    elements end with their block or with the page; stray end tags are ignored.
//  - Reading is bounded: at most kMaxInputBytes are read; inline nesting beyond kMaxDepth is flattened; the page
//    stops growing at kMaxBlocks blocks, kMaxTextBytes of text, kMaxRuns runs or kMaxCells table cells, and rows
//    keep at most kMaxColumns cells. `truncated` tells that something was left out.
//  - Text is valid UTF-8 with white space collapsed as a browser does (a line break between two CJK characters
//    leaves no space); invalid bytes become U+FFFD, control characters vanish. The entities &amp; &lt; &gt;
//    &quot; &apos; &nbsp; and numeric ones are decoded; an unknown one stays as written.
//  - A picture's source must be a relative path below the asset root; any other source shows its alt text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::html {

inline constexpr size_t kMaxInputBytes = 1 << 20;
inline constexpr size_t kMaxTextBytes = 128 << 10;
inline constexpr size_t kMaxBlocks = 2000;
inline constexpr size_t kMaxRuns = 16000;
inline constexpr size_t kMaxCells = 4000;
inline constexpr size_t kMaxColumns = 12;
inline constexpr size_t kMaxDepth = 32;

/// The look of a piece of text that the page chose.
struct Inline {
    bool bold = false;
    std::optional<Color3B> color;
    friend bool operator==(const Inline&, const Inline&) = default;
};

struct Run {
    enum class Kind { Text, Picture, Break };
    Kind kind = Kind::Text;
    std::string text; // Text: its characters; Picture: its alternative text
    Inline style;
    std::string src;             // Picture: a path below the asset root
    float width = 0, height = 0; // Picture: from its attributes in design units, 0 when not given
};

enum class Align { Left, Center, Right };
enum class BlockKind { Heading, Paragraph, ListItem, Table, Picture };

struct Cell {
    bool header = false;
    Align align = Align::Left;
    std::vector<Run> runs;
};

struct Row {
    std::vector<Cell> cells;
};

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    int level = 0;        // Heading: 1-3; ListItem: nesting depth from 0
    bool ordered = false; // ListItem of an ol
    int number = 0;       // ListItem of an ol: 1, 2, …
    Align align = Align::Left;
    std::vector<Run> runs; // Heading, Paragraph, ListItem; Picture: its one picture run
    std::vector<Row> rows; // Table
};

struct Page {
    std::string title;
    std::vector<Block> blocks;
    bool truncated = false;
};

Page parse(std::string_view html);

/// "#rgb", "#rrggbb", "rgb(r, g, b)" or a basic colour name.
std::optional<Color3B> parse_color(std::string_view text);
/// A relative path of plain characters below the asset root: no scheme, no "..", no leading '/' or '\'.
bool is_asset_path(std::string_view path);
/// The characters of runs as one string; a break is "\n", a picture its alternative text.
std::string plain_text(const std::vector<Run>& runs);

} // namespace engine::html
