/*
 * Turns style elements into Style records and keeps them by name. Reading reports a fault and
 * carries on with the next attribute, and adding is a separate step that keeps the first style of
 * a name. A Style and its attributes hold plain pointers to their XmlSource, which must outlive
 * them.
 */
#include "baker/style_sheet.h"

#include <sstream>

#include "baker/diagnostics.h"
#include "baker/layout_schema.h"

namespace baker {

bool StyleSheet::read(const XmlSource& source, pugi::xml_node element, Diagnostics& diagnostics, Style& out) {
    bool ok = true;
    out = Style{};
    out.source = &source;
    out.line = source.line_of(element);
    out.name = element.attribute("name").value();
    if (out.name.empty()) {
        diagnostics.error(source.path(), out.line, "a <style> needs a name");
        ok = false;
    }
    out.type = element.attribute("type").value();
    // An empty type sets every bit, so a key that applies to at least one widget type passes the
    // mask test below.
    const TypeSet type = out.type.empty() ? ~TypeSet{0} : type_bit(out.type);
    if (type == 0) {
        diagnostics.error(source.path(), source.line_of(element, "type"), "unknown widget type '" + out.type + "'");
        ok = false;
    }
    for (auto attribute : element.attributes()) {
        const std::string key = attribute.name();
        const int line = source.line_of(element, attribute.name());
        if (key == "name" || key == "type") continue;
        if (key == "style") {
            std::istringstream names(attribute.value());
            // The value "a b" gives the bases a and b in that order; extra blanks are skipped and
            // an empty value adds none.
            for (std::string base; names >> base;) out.bases.push_back(base);
            continue;
        }
        const KeyRule* rule = find_key(key);
        if (!rule) {
            diagnostics.error(source.path(), line, "unknown attribute '" + key + "' in style '" + out.name + "'");
            ok = false;
            continue;
        }
        if (!(rule->types & type)) {
            diagnostics.error(
                source.path(),
                line,
                "'" + key + "' does not apply to " + out.type + " (it is for " + types_taking(*rule) + ")");
            ok = false;
            continue;
        }
        out.attributes.push_back({key, attribute.value(), &source, line, out.name});
    }
    for (auto child : element.children()) {
        // An empty text node is let through. The break limits this to one message per style.
        if (child.type() == pugi::node_element || (child.type() == pugi::node_pcdata && *child.value())) {
            diagnostics.error(source.path(), out.line, "a <style> holds only attributes");
            ok = false;
            break;
        }
    }
    return ok;
}

bool StyleSheet::add(Style style, Diagnostics& diagnostics, const StyleSheet* outer) {
    const Style* earlier = find(style.name);
    // The outer sheet is asked only when this one lacks the name, and it is not changed.
    if (!earlier && outer) earlier = outer->find(style.name);
    if (earlier) {
        diagnostics.error(style.source->path(),
                          style.line,
                          "style '" + style.name + "' is already defined at " + earlier->source->path().string() + ":" +
                              std::to_string(earlier->line));
        return false;
    }
    // The key is its own copy, because style moves into the map together with its name.
    std::string name = style.name;
    styles_.emplace(std::move(name), std::move(style));
    return true;
}

const Style* StyleSheet::find(std::string_view name) const {
    // Map nodes do not move, so the pointer stays valid while further styles are added.
    auto it = styles_.find(name);
    return it == styles_.end() ? nullptr : &it->second;
}

} // namespace baker
