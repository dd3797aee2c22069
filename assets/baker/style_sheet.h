#pragma once
// Named styles: sets of attributes that elements take by `style="a b"`. The shared ones live in
// layouts/styles.xml; a layout may add its own as <style> children of its root.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "baker/xml_source.h"

namespace baker {

class Diagnostics;

/// An attribute as written, with where it was written.
struct SourcedAttribute {
    std::string key;
    std::string value;
    const XmlSource* source = nullptr;
    int line = 0;
    std::string style; // the style it came from; empty when written on the element
};

struct Style {
    std::string name;
    std::string type;               // the widget type it is for; empty: any type that takes its keys
    std::vector<std::string> bases; // styles applied before its own attributes
    std::vector<SourcedAttribute> attributes;
    const XmlSource* source = nullptr;
    int line = 0;
};

class StyleSheet {
public:
    /// Reads one <style> element, checking its keys against the format. False (after reporting) when faulty;
    /// `out` then holds what was sound.
    static bool read(const XmlSource& source, pugi::xml_node element, Diagnostics& diagnostics, Style& out);

    /// Adds a style; a name given twice (here or in `outer`) is reported and the second one dropped.
    bool add(Style style, Diagnostics& diagnostics, const StyleSheet* outer = nullptr);

    const Style* find(std::string_view name) const;

private:
    std::map<std::string, Style, std::less<>> styles_;
};

} // namespace baker
