/*
 * Compiles the XML layouts below the assets folder into JSON files in the output folder.
 * bake_layouts first lists the output paths, then reads the shared styles, and only then compiles,
 * as the compiler is given both. With a names table in the request, it also finds out which
 * layouts are embedded in others before it checks any names. One SourceCache serves all these
 * passes, and compiled layouts are kept for the whole run. A fault in one layout is reported and
 * the loop goes on to the next.
 */
#include "baker/layout_baker.h"

#include <algorithm>
#include <map>
#include <vector>

#include "baker/diagnostics.h"
#include "baker/freshness.h"
#include "baker/layout_names_check.h"

namespace baker {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStylesFile = "styles.xml";

std::vector<fs::path> xml_files(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the order of messages and which of two files
    // claiming one path counts as the first.
    std::sort(files.begin(), files.end());
    return files;
}

bool selected(const std::set<std::string>& only, const fs::path& file, const fs::path& layouts_dir) {
    // `only` holds paths relative to the layouts folder with forward slashes, such as
    // "res/a/b.xml"; an empty set selects every file.
    return only.empty() || only.count(file.lexically_relative(layouts_dir).generic_string());
}

void read_shared_styles(const fs::path& layouts_dir, SourceCache& sources, StyleSheet& styles, Diagnostics& diagnostics,
                        bool& ok) {
    const fs::path path = layouts_dir / kStylesFile;
    if (!fs::exists(path)) return;
    const auto& entry = sources.get(path);
    if (!entry.source) {
        diagnostics.error(path, entry.error_line, entry.error);
        ok = false;
        return;
    }
    const XmlSource& source = *entry.source;
    if (std::string_view(source.root().name()) != "styles") {
        diagnostics.error(path, source.line_of(source.root()), "styles.xml has a <styles> root");
        ok = false;
        return;
    }
    for (auto child : source.root().children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "style") {
            diagnostics.error(path, source.line_of(child), "<styles> holds only <style> elements");
            ok = false;
            continue;
        }
        Style style;
        // A style with faults is still added if it has a name, and the loop goes on, so later
        // faults are reported too; `ok` keeps the failure.
        if (!StyleSheet::read(source, child, diagnostics, style)) ok = false;
        if (!style.name.empty() && !styles.add(std::move(style), diagnostics)) ok = false;
    }
}

} // namespace

std::set<std::string, std::less<>> list_layout_outputs(const fs::path& layouts_dir, SourceCache& sources,
                                                       Diagnostics& diagnostics,
                                                       std::map<std::string, fs::path, std::less<>>* source_of) {
    std::set<std::string, std::less<>> outputs;
    std::map<std::string, std::pair<fs::path, int>> first_source;
    for (const auto& file : xml_files(layouts_dir)) {
        const auto& entry = sources.get(file);
        // Files that cannot be read are passed over silently here; bake_layouts reports those it
        // is asked to bake.
        if (!entry.source || std::string_view(entry.source->root().name()) != "layout") continue;
        const auto root = entry.source->root();
        const std::string path = root.attribute("path").value();
        if (!is_layout_output_path(path)) continue; // reported when the layout itself is compiled
        const int line = entry.source->line_of(root, "path");
        auto [it, fresh] = first_source.emplace(path, std::pair{file, line});
        if (!fresh) {
            diagnostics.error(file,
                              line,
                              "'" + path + "' is also baked from " + it->second.first.string() + ":" +
                                  std::to_string(it->second.second));
        }
        outputs.insert(path);
        // If a.xml and b.xml give the same path, b.xml is reported and `source_of` keeps a.xml.
        if (source_of && fresh) source_of->emplace(path, file);
    }
    return outputs;
}

LayoutBakeSummary bake_layouts(const LayoutBakeRequest& request, BakeCatalog& catalog, Diagnostics& diagnostics) {
    LayoutBakeSummary summary;
    const fs::path layouts_dir = request.assets_dir / "layouts";
    SourceCache sources;
    std::map<std::string, fs::path, std::less<>> source_of;
    // Filled before the compiler is made, and from all files even when `request.only` picks a few,
    // so the catalog also names layouts outside the selection.
    catalog.layouts = list_layout_outputs(layouts_dir, sources, diagnostics, &source_of);

    bool styles_ok = true;
    StyleSheet shared;
    read_shared_styles(layouts_dir, sources, shared, diagnostics, styles_ok);

    LayoutSettings settings{layouts_dir, request.assets_dir.parent_path()};
    LayoutCompiler compiler(settings, shared, catalog, sources, diagnostics);
    // Each layout is compiled once, also when another embeds it before its own turn.
    std::map<fs::path, std::optional<BakedLayout>> compiled;
    // A failed compile is stored as an empty optional, so it is not tried and reported again. The
    // references and pointers handed out stay valid because std::map does not move its entries on
    // insertion.
    auto compile = [&](const fs::path& file, const XmlSource& source) -> const std::optional<BakedLayout>& {
        auto it = compiled.find(file);
        if (it == compiled.end()) it = compiled.emplace(file, compiler.compile(source)).first;
        return it->second;
    };
    const EmbeddedLayouts embedded = [&](const std::string& path) -> const BakedLayout* {
        // Null covers three cases: no layout bakes to the path, its source cannot be read, or it
        // does not compile.
        auto it = source_of.find(path);
        if (it == source_of.end()) return nullptr;
        const auto& entry = sources.get(it->second);
        if (!entry.source) return nullptr;
        const auto& layout = compile(it->second, *entry.source);
        return layout ? &*layout : nullptr;
    };
    // Handlers bind in the outermost layout: a layout that another embeds has its handlers checked there.
    std::set<std::string, std::less<>> embedded_somewhere;
    // Compiles every layout in `source_of`, whatever `request.only` says, since an unselected
    // layout may embed a selected one. It must finish before the loop below asks whether a layout
    // is outermost.
    if (request.names) {
        for (const auto& [path, file] : source_of)
            if (const BakedLayout* layout = embedded(path)) collect_embedded(layout->root, embedded_somewhere);
    }
    for (const auto& file : xml_files(layouts_dir)) {
        if (!selected(request.only, file, layouts_dir)) continue;
        const auto& entry = sources.get(file);
        if (!entry.source) {
            diagnostics.error(file, entry.error_line, entry.error);
            continue;
        }
        const std::string_view root = entry.source->root().name();
        if (root == "fragment" || (root == "styles" && file.filename() == kStylesFile)) continue;
        if (root != "layout") {
            diagnostics.error(file,
                              entry.source->line_of(entry.source->root()),
                              "a file under layouts/ holds a <layout>, a <fragment> or (styles.xml) the <styles>");
            continue;
        }
        const auto& layout = compile(file, *entry.source);
        const std::string path = entry.source->root().attribute("path").value();
        const bool outermost = !embedded_somewhere.count(path);
        if (!layout ||
            (request.names && !check_layout_names(*layout, path, outermost, *request.names, embedded, diagnostics))) {
            // A layout that fails leaves no stale output behind for the engine to load.
            std::error_code ec;
            // The path comes straight from the attribute, so it is checked before it is used to
            // delete anything.
            if (is_layout_output_path(path)) fs::remove(request.out_dir / path, ec);
            continue;
        }
        // With faulty shared styles the layouts are still compiled and checked for their messages,
        // but nothing is written, and the older output of a layout that passed stays.
        if (!styles_ok) continue;
        const fs::path out = request.out_dir / path;
        const std::string json = to_json(*layout);
        std::string existing;
        // Comparing contents rather than times leaves an unchanged output untouched, with its
        // modification time.
        if (read_file(out, existing) && existing == json) {
            ++summary.unchanged;
            continue;
        }
        std::string error;
        if (!write_file_atomically(out, json, error)) {
            diagnostics.error(file, 0, error);
            continue;
        }
        ++summary.written;
    }
    return summary;
}

} // namespace baker
