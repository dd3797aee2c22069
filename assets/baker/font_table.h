#pragma once
// A bitmap font's source: fonts/**.font, one key and its values a line (cells as in the picture tables: blanks
// separate, "double quotes" keep blanks, '#' starts a comment line):
//
//     face     sans bold            # Noto Sans or Serif CJK SC, regular or bold
//     size     56                   # em size in design units
//     glyphs   0123456789+-x.yw:%   金币钻石颗万亿     # the cells joined; " " is a space glyph
//     fill     #fff4c8 #e3a53c      # top and bottom of the fill's gradient (one colour: flat)
//     outline  3 #5a2d0c            # optional: width and colour
//     shadow   0 -3 #00000099 2     # optional: dx, dy (y up), colour with alpha, blur radius
//     spacing  -1                   # optional: added to every advance
//
// fonts/res/a/b.font becomes res/a/b.fnt and its page res/a/b.png.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace baker {

class Diagnostics;

struct Rgba {
    unsigned char r = 0, g = 0, b = 0, a = 255;
};

struct FontSpec {
    std::filesystem::path table;
    std::string out;  // "res/rvmj/winlose/font_num1.fnt"
    std::string page; // "res/rvmj/winlose/font_num1.png"
    std::filesystem::path face_file;
    int face_index = 0;
    int face_line = 0;
    int size = 0;
    std::vector<std::string> glyphs; // UTF-8 characters in table order
    int glyphs_line = 0;
    Rgba fill_top{255, 255, 255, 255}, fill_bottom{255, 255, 255, 255};
    int outline = 0;
    Rgba outline_color{0, 0, 0, 255};
    int shadow_dx = 0, shadow_dy = 0, shadow_blur = 0;
    Rgba shadow_color{0, 0, 0, 0};
    int spacing = 0;
};

/// The face file of a face name ("sans", "serif") and weight ("regular", "bold"); empty when unknown.
std::filesystem::path noto_face_file(const std::string& family, const std::string& weight);
/// The simplified Chinese face in the Noto CJK collections.
constexpr int kNotoSimplifiedChineseFace = 2;

/// Reads and checks a font table; every fault is reported with its line. Nothing when it has faults.
/// `out_stem` is the table's path below fonts/ without its extension ("res/a/b").
std::optional<FontSpec> read_font_table(const std::filesystem::path& table, const std::string& out_stem,
                                        Diagnostics& diagnostics);

} // namespace baker
