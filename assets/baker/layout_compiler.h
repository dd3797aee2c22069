#pragma once
// Turns one layout source (<layout> with styles, includes and repeats) into the baked node tree, checking every
// attribute against the format and every picture and embedded layout against what the bake produces.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "baker/layout_value.h"
#include "baker/source_cache.h"
#include "baker/style_sheet.h"

namespace baker {

class Diagnostics;

/// What the rest of the bake produces, for the checks of references.
struct BakeCatalog {
    std::set<std::string, std::less<>> pictures; // "res/....png"
    std::set<std::string, std::less<>> layouts;  // "RoomScene/DialogLayer.csb"
    std::set<std::string, std::less<>> fonts;    // "res/common/font_gold.fnt"
};

struct LayoutSettings {
    std::filesystem::path layouts_dir; // includes are named relative to it
    std::filesystem::path label_root;  // `source` is written relative to it
};

class LayoutCompiler {
public:
    LayoutCompiler(const LayoutSettings& settings, const StyleSheet& shared_styles, const BakeCatalog& catalog,
                   SourceCache& sources, Diagnostics& diagnostics);

    /// Compiles the <layout> of `source`. Returns nothing when it has faults (all of them reported).
    std::optional<BakedLayout> compile(const XmlSource& source);

private:
    struct Scope;

    void expand_children(const XmlSource& source, pugi::xml_node parent, Scope& scope, std::vector<BakedNode>& out);
    void expand_include(const XmlSource& source, pugi::xml_node element, Scope& scope, std::vector<BakedNode>& out);
    void expand_repeat(const XmlSource& source, pugi::xml_node element, Scope& scope, std::vector<BakedNode>& out);
    std::optional<BakedNode> build_node(const XmlSource& source, pugi::xml_node element, const std::string& type,
                                        Scope& scope, const std::vector<SourcedAttribute>* repeat_attributes,
                                        const std::set<std::string>& skipped);
    void apply_style(const std::string& name, const std::string& type, const XmlSource& use_source, int use_line,
                     Scope& scope, std::vector<std::string>& chain, std::vector<SourcedAttribute>& attributes);
    void read_unbound(const SourcedAttribute& attribute, BakedNode& node);
    void fail(const XmlSource& source, int line, const std::string& message);
    void fail(const SourcedAttribute& attribute, const std::string& message);

    const LayoutSettings& settings_;
    const StyleSheet& shared_styles_;
    const BakeCatalog& catalog_;
    SourceCache& sources_;
    Diagnostics& diagnostics_;
    bool failed_ = false;
};

/// A path below the output root without "." or ".." parts.
bool is_plain_relative(const std::string& path);
/// Such a path ending in ".csb".
bool is_layout_output_path(const std::string& path);

} // namespace baker
