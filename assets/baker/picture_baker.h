#pragma once
// Pictures: every pictures/**.svg becomes the .png at the same relative path; every pictures/**.table fills its
// SVG template ({{key}} placeholders) once per row and renders each result to the row's `out` path.
// rsvg-convert draws them; an output newer than its sources is left alone.
#include <filesystem>
#include <string>
#include <vector>

#include "baker/bake_counts.h"

namespace baker {

class Diagnostics;

struct PictureJob {
    std::string out;                     // below the output root, e.g. "res/common/btn_gold.png"
    std::filesystem::path source;        // the .svg, or the table of the row
    std::filesystem::path template_file; // for a table row
    int line = 0;                        // the table row
    std::string svg;                     // the filled template (a table row only)
};

/// Finds and checks every picture source; reports faults and leaves the faulty ones out.
std::vector<PictureJob> plan_pictures(const std::filesystem::path& pictures_dir, Diagnostics& diagnostics);

BakeCounts bake_pictures(const std::vector<PictureJob>& jobs, const std::filesystem::path& out_dir,
                         const std::filesystem::path& work_dir, bool force, Diagnostics& diagnostics);

} // namespace baker
