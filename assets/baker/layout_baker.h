#pragma once
// Bakes every <layout> under layouts/ into its .csb: reads the shared styles, learns every layout's output path
// (for embedded layouts), compiles, and rewrites an output only when its text changed.
#include <filesystem>
#include <set>
#include <string>

#include "baker/layout_compiler.h"

namespace baker {

class Diagnostics;

struct LayoutBakeRequest {
    std::filesystem::path assets_dir;
    std::filesystem::path out_dir;
    std::set<std::string> only;  // layout sources relative to layouts/; empty: all
};

struct LayoutBakeSummary {
    int written = 0;
    int unchanged = 0;
};

/// The output paths of all layouts (for the catalog), reading only their roots.
std::set<std::string, std::less<>> list_layout_outputs(const std::filesystem::path& layouts_dir, SourceCache& sources,
                                                       Diagnostics& diagnostics);

LayoutBakeSummary bake_layouts(const LayoutBakeRequest& request, BakeCatalog& catalog, Diagnostics& diagnostics);

} // namespace baker
