#pragma once
// The baker's command line:
//   wlqp-baker --assets DIR --out DIR [--only layouts|pictures|sounds|fonts]... [--layout FILE]... [--names FILE]
//              [--force] [--quiet]
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace baker {

struct BakeOptions {
    std::filesystem::path assets_dir; // holds layouts/, pictures/, sounds/, fonts/
    std::filesystem::path out_dir;    // the asset root the client reads
    std::set<std::string> kinds;      // empty: everything
    std::set<std::string> layouts;    // layout sources relative to layouts/; empty: all
    std::filesystem::path names_file; // the panel classes' names (wlqp-layout-names); empty: layouts unchecked
    bool force = false;               // remake outputs that look up to date
    bool quiet = false;

    bool wants(const std::string& kind) const { return kinds.empty() || kinds.count(kind); }
};

/// Parses the arguments; nothing (with `error` set) when they are wrong.
std::optional<BakeOptions> parse_command_line(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

} // namespace baker
