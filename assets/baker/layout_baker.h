#pragma once
// Bakes every <layout> under layouts/ into its .csb: reads the shared styles, learns every layout's output path
// (for embedded layouts), compiles, checks it against the panel classes' names when it is given them, and
// rewrites an output only when its text changed.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "baker/layout_compiler.h"
#include "baker/names_manifest.h"

namespace baker {

class Diagnostics;

struct LayoutBakeRequest {
    std::filesystem::path assets_dir;
    std::filesystem::path out_dir;
    std::set<std::string> only;           // layout sources relative to layouts/; empty: all
    const NamesManifest* names = nullptr; // the panel classes' names; null: layouts are not checked against them
};

struct LayoutBakeSummary {
    int written = 0;
    int unchanged = 0;
};

/// The output paths of all layouts (for the catalog), reading only their roots; `source_of` (when given) learns
/// each path's source file.
std::set<std::string, std::less<>> list_layout_outputs(
    const std::filesystem::path& layouts_dir, SourceCache& sources, Diagnostics& diagnostics,
    std::map<std::string, std::filesystem::path, std::less<>>* source_of = nullptr);

LayoutBakeSummary bake_layouts(const LayoutBakeRequest& request, BakeCatalog& catalog, Diagnostics& diagnostics);

} // namespace baker
