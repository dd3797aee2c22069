/*
 * Builds the baked node tree of one layout by walking its XML recursively. compile reads the local
 * styles and the root's path and type, then build_node makes each widget: it gathers attributes
 * from styles, element and repeat, keeps the winning value of each key, checks it, and calls
 * expand_children for what lies below. Includes and repeats leave no node of their own; what they
 * produce is appended to the parent's child list. One Scope travels by reference through the
 * recursion, so whoever changes it restores it. Faults are reported through fail and the walk goes
 * on, so one run shows many of them; failed_ then withholds the result.
 */
#include "baker/layout_compiler.h"

#include <algorithm>
#include <sstream>

#include "baker/diagnostics.h"
#include "baker/layout_schema.h"
#include "baker/repeat_values.h"

namespace baker {

namespace fs = std::filesystem;

// State shared by the whole recursion of one compile. expand_repeat restores index and
// expand_include pops include_chain when done, so siblings that follow see the scope as it was
// before.
struct LayoutCompiler::Scope {
    const StyleSheet* local_styles = nullptr;
    std::optional<int> index;            // of the innermost <repeat>
    std::vector<fs::path> include_chain; // files being expanded, outermost first
};

namespace {

// Bounds both count and start, so the index of a copy stays between -1000 and 1999 (start 1000
// with count 1000).
constexpr int kMaxRepeat = 1000;
// The chain already holds the layout itself and is measured before the new file is pushed, so 16
// includes may nest inside one another and the 17th is refused.
constexpr size_t kMaxIncludeDepth = 16;

// Splits at whitespace and drops empty words, so an empty or blank text gives an empty list.
std::vector<std::string> split_words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// True for character data with something other than whitespace in it; the indentation between tags
// does not count as text.
bool has_text(pugi::xml_node node) {
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return false;
    const std::string_view v = node.value();
    return v.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

// Added to messages about a value inherited from a style, since such a message points at the
// style's line and not at the element using it.
std::string from_style(const SourcedAttribute& a) { return a.style.empty() ? "" : " (from style '" + a.style + "')"; }

/// Names the handler keys of its element that no panel binds on purpose; checked against the panels' names,
/// never baked.
constexpr const char* kUnboundKey = "unbound";

} // namespace

// Compares whole path parts, so "a/../b" is refused while "a..b" passes.
bool is_plain_relative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : fs::path(path))
        if (part == ".." || part == ".") return false;
    return true;
}

bool is_layout_output_path(const std::string& path) {
    return is_plain_relative(path) && fs::path(path).extension() == ".csb";
}

LayoutCompiler::LayoutCompiler(const LayoutSettings& settings, const StyleSheet& shared_styles,
                               const BakeCatalog& catalog, SourceCache& sources, Diagnostics& diagnostics)
    : settings_(settings),
      shared_styles_(shared_styles),
      catalog_(catalog),
      sources_(sources),
      diagnostics_(diagnostics) {}

// Only records and reports; callers decide themselves whether to go on, skip the item or return.
void LayoutCompiler::fail(const XmlSource& source, int line, const std::string& message) {
    failed_ = true;
    diagnostics_.error(source.path(), line, message);
}

// Reports at the place the attribute was written, which may be a style or a <repeat> in another
// file than the element being built.
void LayoutCompiler::fail(const SourcedAttribute& attribute, const std::string& message) {
    fail(*attribute.source, attribute.line, message + from_style(attribute));
}

// Resets failed_, so one compiler can take several layouts in turn. The nodes returned keep the
// addresses of the XmlSources they came from, so `source` and the cache's sources must outlive the
// result.
std::optional<BakedLayout> LayoutCompiler::compile(const XmlSource& source) {
    failed_ = false;
    const pugi::xml_node root = source.root();

    StyleSheet local_styles;
    for (auto child : root.children("style")) {
        // A faulty style is still added (without its faulty keys), so that its uses raise no further errors.
        Style style;
        if (!StyleSheet::read(source, child, diagnostics_, style)) failed_ = true;
        // A style without a name is not added, as no element could refer to it.
        if (!style.name.empty() && !local_styles.add(std::move(style), diagnostics_, &shared_styles_)) failed_ = true;
    }

    const std::string path = root.attribute("path").value();
    if (path.empty()) {
        fail(source, source.line_of(root), "a <layout> needs path=\"....csb\"");
    } else if (!is_layout_output_path(path)) {
        fail(source, source.line_of(root, "path"), "path '" + path + "' must be a relative path ending in .csb");
    }
    // An unusable root type is reported and replaced by Panel, so that the attributes and children
    // below can still be checked in the same run.
    std::string type = "Panel";
    if (auto t = root.attribute("type")) {
        type = t.value();
        if (!is_widget_type(type) || type == "Layout") {
            fail(source, source.line_of(root, "type"), "unknown root type '" + type + "'");
            type = "Panel";
        }
    }

    Scope scope;
    scope.local_styles = &local_styles;
    scope.include_chain.push_back(source.path());
    // path and type are consumed here, so build_node is told to skip them rather than treat them
    // as keys of the root node.
    auto node = build_node(source, root, type, scope, nullptr, {"path", "type"});

    // build_node returns a node even after reporting faults below it, so failed_ is what decides
    // here.
    if (failed_ || !node) return std::nullopt;
    BakedLayout layout;
    // generic_string writes forward slashes on every platform, which keeps the label the same
    // wherever the bake runs.
    layout.source = source.path().lexically_relative(settings_.label_root).generic_string();
    layout.root = std::move(*node);
    return layout;
}

// Appends the nodes below `parent` to `out` in document order. Includes and repeats write into the
// same list: one widget followed by a repeat of count 3 gives four siblings.
void LayoutCompiler::expand_children(const XmlSource& source, pugi::xml_node parent, Scope& scope,
                                     std::vector<BakedNode>& out) {
    // A fragment's root is also the root of its source, so the element name has to be tested as
    // well.
    const bool parent_is_layout = parent == source.root() && std::string_view(parent.name()) == "layout";
    for (auto child : parent.children()) {
        if (has_text(child)) {
            fail(source, source.line_of(parent), "text belongs in text=\"...\", not between the tags");
            continue;
        }
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        // A style directly in <layout> is passed over without a word because compile has read it
        // already; elsewhere it is a fault.
        if (name == "style") {
            if (!parent_is_layout)
                fail(source, source.line_of(child), "a <style> belongs in styles.xml or directly in <layout>");
        } else if (name == "include") {
            expand_include(source, child, scope, out);
        } else if (name == "repeat") {
            expand_repeat(source, child, scope, out);
        } else if (is_widget_type(name)) {
            if (auto node = build_node(source, child, name, scope, nullptr, {})) out.push_back(std::move(*node));
        } else {
            fail(source, source.line_of(child), "unknown element <" + name + ">");
        }
    }
}

// Splices the children of a fragment into `out`. Wrong attributes or content on the <include> are
// reported without stopping, so faults inside the fragment show up in the same run.
void LayoutCompiler::expand_include(const XmlSource& source, pugi::xml_node element, Scope& scope,
                                    std::vector<BakedNode>& out) {
    for (auto attribute : element.attributes())
        if (std::string_view(attribute.name()) != "file")
            fail(source,
                 source.line_of(element, attribute.name()),
                 "unknown attribute '" + std::string(attribute.name()) + "' on <include>");
    if (element.first_child()) fail(source, source.line_of(element), "an <include> holds nothing");
    const std::string file = element.attribute("file").value();
    const int line = source.line_of(element, "file");
    if (file.empty()) {
        fail(source, source.line_of(element), "an <include> needs file=\"...\"");
        return;
    }
    // Normalised so that two spellings such as "a//b.xml" and "a/b.xml" give the same path for the
    // cache and for the cycle test below.
    const fs::path path = (settings_.layouts_dir / file).lexically_normal();
    if (!is_plain_relative(file) || !fs::is_regular_file(path)) {
        fail(source, line, "missing include '" + file + "'");
        return;
    }
    // Searches only the files still being expanded, so the same fragment may be included twice
    // side by side, but not from within itself.
    if (std::find(scope.include_chain.begin(), scope.include_chain.end(), path) != scope.include_chain.end()) {
        fail(source, line, "include '" + file + "' includes itself");
        return;
    }
    if (scope.include_chain.size() > kMaxIncludeDepth) {
        fail(source, line, "includes nest too deeply");
        return;
    }
    // The cache must keep this source in place: nodes built from it store its address, and nested
    // includes call get again while it is still being walked.
    const auto& entry = sources_.get(path);
    if (!entry.source) {
        // A file that could not be read has no XmlSource to hand to fail, so the flag is set and
        // the error reported directly.
        failed_ = true;
        diagnostics_.error(path, entry.error_line, entry.error);
        return;
    }
    const XmlSource& included = *entry.source;
    const pugi::xml_node root = included.root();
    if (std::string_view(root.name()) != "fragment") {
        fail(included,
             included.line_of(root),
             "an included file has a <fragment> root, not <" + std::string(root.name()) + ">");
        return;
    }
    if (root.first_attribute()) fail(included, included.line_of(root), "a <fragment> takes no attributes");
    // The fragment is expanded in the scope of its use: the layout's local styles and the index of
    // a surrounding <repeat> apply inside it too.
    scope.include_chain.push_back(path);
    expand_children(included, root, scope, out);
    scope.include_chain.pop_back();
}

// Builds the single child element once per index. Attributes other than count, start and style are
// collected in per_copy and handed to build_node for every copy. `ok` lets all faults of the
// <repeat> be reported before giving up.
void LayoutCompiler::expand_repeat(const XmlSource& source, pugi::xml_node element, Scope& scope,
                                   std::vector<BakedNode>& out) {
    std::string error;
    int count = 0, start = 0;
    std::vector<SourcedAttribute> per_copy;
    bool ok = true;
    for (auto attribute : element.attributes()) {
        const std::string key = attribute.name();
        const int line = source.line_of(element, attribute.name());
        if (key == "count" || key == "start") {
            auto v = evaluate_number(attribute.value(), std::nullopt, error);
            // count must lie in [1, 1000] and start in [-1000, 1000]; start is 0 when it is not
            // given.
            const int lo = key == "count" ? 1 : -kMaxRepeat;
            if (!v || *v != static_cast<int>(*v) || *v < lo || *v > kMaxRepeat) {
                fail(source,
                     line,
                     "repeat " + key + " '" + attribute.value() + "' is not a whole number in [" + std::to_string(lo) +
                         ", " + std::to_string(kMaxRepeat) + "]");
                ok = false;
            } else {
                (key == "count" ? count : start) = static_cast<int>(*v);
            }
        } else if (key == "style") {
            fail(source, line, "style goes on the repeated element, not on <repeat>");
            ok = false;
        } else {
            // Kept as raw text, because build_node puts in the index separately for each copy.
            per_copy.push_back({key, attribute.value(), &source, line, ""});
        }
    }
    // Asks for the attribute rather than for count == 0, so a faulty count that was reported above
    // does not also raise this message.
    if (!element.attribute("count")) {
        fail(source, source.line_of(element), "a <repeat> needs count=\"N\"");
        ok = false;
    }
    pugi::xml_node child;
    int elements = 0;
    for (auto c : element.children()) {
        if (has_text(c)) {
            fail(source, source.line_of(element), "text belongs in text=\"...\", not between the tags");
            ok = false;
        }
        if (c.type() != pugi::node_element) continue;
        ++elements;
        child = c;
    }
    // `child` is the last element seen, so it stands for the repeated one only when exactly one
    // was counted.
    if (elements != 1 || !is_widget_type(child.name())) {
        fail(source, source.line_of(element), "a <repeat> holds exactly one widget element");
        return;
    }
    if (!ok) return;
    // An inner repeat hides the index of the outer one while it runs, and the outer index is put
    // back afterwards. With start 2 and count 3 the copies get 2, 3 and 4.
    const std::optional<int> outer = scope.index;
    for (int i = start; i < start + count; ++i) {
        scope.index = i;
        if (auto node = build_node(source, child, child.name(), scope, &per_copy, {})) out.push_back(std::move(*node));
    }
    scope.index = outer;
}

// Needs the node's fields filled in, as it looks up each named key there. A key named twice is
// stored once; the result stays in node.unbound for the check of the panels' names.
void LayoutCompiler::read_unbound(const SourcedAttribute& attribute, BakedNode& node) {
    const auto words = split_words(attribute.value);
    if (words.empty()) fail(attribute, "unbound names the handler keys left unbound (click, touch_handler, event)");
    for (const std::string& key : words) {
        if (key != "click" && key != "touch_handler" && key != "event") {
            fail(attribute, "unbound: '" + key + "' is not click, touch_handler or event");
        } else if (node.text_of(key).empty()) {
            fail(attribute, "unbound names '" + key + "', which the element does not give");
        } else if (std::find(node.unbound.begin(), node.unbound.end(), key) == node.unbound.end()) {
            node.unbound.push_back(key);
        }
    }
}

// Appends the style's attributes depth first, bases before the style itself, so that later entries
// win: a style with bases B and C yields B's, then C's, then its own. `chain` holds the styles
// being applied at the moment.
void LayoutCompiler::apply_style(const std::string& name, const std::string& type, const XmlSource& use_source,
                                 int use_line, Scope& scope, std::vector<std::string>& chain,
                                 std::vector<SourcedAttribute>& attributes) {
    // A local style hides a shared one of the same name. This also holds for the bases of a shared
    // style, as they are looked up through the same scope.
    const Style* style = scope.local_styles ? scope.local_styles->find(name) : nullptr;
    if (!style) style = shared_styles_.find(name);
    if (!style) {
        fail(use_source, use_line, "unknown style '" + name + "'");
        return;
    }
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        fail(*style->source, style->line, "style '" + name + "' is based on itself");
        return;
    }
    // A style without a type fits every element; bases are tested against the same element type.
    if (!style->type.empty() && style->type != type) {
        fail(use_source, use_line, "style '" + name + "' is for " + style->type + ", not " + type);
        return;
    }
    chain.push_back(name);
    for (const auto& base : style->bases)
        apply_style(base, type, *style->source, style->line, scope, chain, attributes);
    // Popped again so that two styles may share a base; only a style reached through itself is a
    // cycle.
    chain.pop_back();
    for (const auto& a : style->attributes) attributes.push_back(a);
}

// Turns one element into a node with checked, sorted fields and its children. A faulty attribute
// is reported and left out, and the rest are still checked.
std::optional<BakedNode> LayoutCompiler::build_node(const XmlSource& source, pugi::xml_node element,
                                                    const std::string& type, Scope& scope,
                                                    const std::vector<SourcedAttribute>* repeat_attributes,
                                                    const std::set<std::string>& skipped) {
    // Later entries win: styles in the order named, then the element's own attributes, then the repeat's.
    std::vector<SourcedAttribute> attributes;
    if (auto style = element.attribute("style")) {
        std::vector<std::string> chain;
        for (const auto& name : split_words(style.value()))
            apply_style(name, type, source, source.line_of(element, "style"), scope, chain, attributes);
    }
    for (auto attribute : element.attributes()) {
        const std::string key = attribute.name();
        if (key == "style" || skipped.count(key)) continue;
        attributes.push_back({key, attribute.value(), &source, source.line_of(element, attribute.name()), ""});
    }
    if (repeat_attributes) {
        for (const auto& a : *repeat_attributes) {
            // Only a key on the element itself clashes with the repeat's. A value from a style is
            // simply overridden, since the repeat's entry comes later.
            if (element.attribute(a.key.c_str())) {
                fail(a, "'" + a.key + "' is given both on <repeat> and on its <" + type + ">");
                continue;
            }
            attributes.push_back(a);
        }
    }

    // Walks backwards and keeps the first entry met per key: w=100 from a style and w=50 on the
    // element leave 50. The pointers refer into `attributes`, which must not grow from here on.
    std::vector<const SourcedAttribute*> final_values;
    for (auto it = attributes.rbegin(); it != attributes.rend(); ++it) {
        const bool overridden = std::any_of(
            final_values.begin(), final_values.end(), [&](const SourcedAttribute* f) { return f->key == it->key; });
        if (!overridden) final_values.push_back(&*it);
    }

    BakedNode node;
    node.type = type;
    node.source = &source;
    node.line = source.line_of(element);
    const TypeSet type_set = type_bit(type);
    bool wraps = false, has_width = false, has_file = false;
    const SourcedAttribute* unbound = nullptr;
    for (const SourcedAttribute* a : final_values) {
        // Noted before the value is checked, so a faulty w or file raises its own message and not
        // a second one saying that it is absent.
        if (a->key == "w") has_width = true;
        if (a->key == "file") has_file = true;
        if (a->key == kUnboundKey) {
            unbound = a;
            continue;
        }
        const KeyRule* rule = find_key(a->key);
        if (!rule) {
            fail(*a, "unknown attribute '" + a->key + "' on <" + type + ">");
            continue;
        }
        if (!(rule->types & type_set)) {
            fail(*a, "'" + a->key + "' does not apply to " + type + " (it is for " + types_taking(*rule) + ")");
            continue;
        }
        // Outside a <repeat> there is no index and the text is taken as written.
        const std::string raw = scope.index ? substitute_index(a->value, *scope.index) : a->value;
        std::string error;
        auto value = parse_value(*rule, raw, type, scope.index, error);
        if (!value) {
            // A choice's message names its key already ("unknown font 'comic'").
            const bool named = rule->kind == ValueKind::Choice || rule->kind == ValueKind::Direction;
            fail(*a, named ? error : a->key + ": " + error);
            continue;
        }
        // parse_value judges the form of a reference; whether its target exists is decided by the
        // catalog, here and in the two checks below.
        if (rule->kind == ValueKind::Picture && !catalog_.pictures.count(value->text)) {
            fail(*a, "missing picture '" + value->text + "'");
            continue;
        }
        if (rule->kind == ValueKind::FontFile && !catalog_.fonts.count(value->text)) {
            fail(*a, "missing bitmap font '" + value->text + "'");
            continue;
        }
        if (rule->kind == ValueKind::LayoutFile && !catalog_.layouts.count(value->text)) {
            fail(*a, "missing layout '" + value->text + "'");
            continue;
        }
        // The flag has to be read before the value is moved into the fields.
        if (a->key == "wrap") wraps = value->flag;
        node.fields.emplace_back(a->key, std::move(*value));
    }
    // The fields were gathered in reverse. Sorting by key_order makes their order independent of
    // how the attributes were spread over styles, element and repeat.
    std::sort(node.fields.begin(), node.fields.end(), [](const auto& l, const auto& r) {
        return key_order(l.first) < key_order(r.first);
    });
    // Waits until here because every handler key must already be among the fields.
    if (unbound) read_unbound(*unbound, node);

    const int line = source.line_of(element);
    if (type == "Layout" && !has_file) fail(source, line, "a <Layout> needs file=\"....csb\"");
    if (wraps && !has_width) fail(source, line, "a wrapping text needs a width w");

    expand_children(source, element, scope, node.children);
    return node;
}

} // namespace baker
