#pragma once
// Bitmap fonts: every fonts/**.font table (font_table.h) becomes its .fnt and page picture at the same relative
// path (fonts/res/a/b.font: res/a/b.fnt and res/a/b.png). FreeType draws the glyphs; an output newer than its
// table and its face file is left alone.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "baker/bake_counts.h"
#include "baker/font_table.h"

namespace baker {

class Diagnostics;

/// Finds and reads every font table; faulty tables are reported and left out, and so is a font whose page would
/// overwrite a picture in `pictures`.
std::vector<FontSpec> plan_fonts(const std::filesystem::path& fonts_dir,
                                 const std::set<std::string, std::less<>>& pictures, Diagnostics& diagnostics);

/// `label_root` is what a .fnt's `source` is written relative to (the repository).
BakeCounts bake_fonts(const std::vector<FontSpec>& fonts, const std::filesystem::path& out_dir,
                      const std::filesystem::path& label_root, bool force, Diagnostics& diagnostics);

} // namespace baker
