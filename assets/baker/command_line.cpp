/*
 * Reads the arguments into BakeOptions in one pass, then checks that both required folders were
 * given and that the assets folder exists, and makes the two paths absolute. The first fault ends
 * the parse with its reason in `error`.
 */
#include "baker/command_line.h"

namespace baker {

const char* const kUsage =
    "usage: wlqp-baker --assets DIR --out DIR [--only layouts|pictures|sounds|fonts]... [--layout FILE]..."
    " [--names FILE] [--force] [--quiet]\n";

std::optional<BakeOptions> parse_command_line(const std::vector<std::string>& args, std::string& error) {
    BakeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value it returns, so that the loop does not read the value as an
        // option of its own.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--assets" || arg == "--out" || arg == "--only" || arg == "--layout" || arg == "--names") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The options kept in sets, --layout and --only, add up when repeated and ignore
            // duplicates; for the single paths the last one given wins.
            if (arg == "--assets")
                options.assets_dir = *v;
            else if (arg == "--out")
                options.out_dir = *v;
            else if (arg == "--layout")
                options.layouts.insert(*v);
            else if (arg == "--names")
                options.names_file = *v;
            else if (*v == "layouts" || *v == "pictures" || *v == "sounds" || *v == "fonts")
                options.kinds.insert(*v);
            else {
                error = "--only takes layouts, pictures, sounds or fonts, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.assets_dir.empty() || options.out_dir.empty()) {
        error = "--assets and --out are required";
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(options.assets_dir)) {
        error = "no folder " + options.assets_dir.string();
        return std::nullopt;
    }
    options.assets_dir = std::filesystem::absolute(options.assets_dir).lexically_normal();
    // Normalising keeps a trailing slash, and a path such as /repo/assets/ has an empty filename.
    // Its parent_path() is /repo/assets, so this step only drops the slash; without it, asking for
    // the folder's parent later would give the folder itself.
    if (options.assets_dir.has_filename() == false) options.assets_dir = options.assets_dir.parent_path();
    options.out_dir = std::filesystem::absolute(options.out_dir).lexically_normal();
    return options;
}

} // namespace baker
