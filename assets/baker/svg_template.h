#pragma once
// {{key}} placeholders in an SVG template.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace baker {

struct Placeholder {
    std::string key;
    int line = 0; // in the template
};

/// Every placeholder of the template, in order of appearance.
std::vector<Placeholder> find_placeholders(const std::string& text);

/// The template with each {{key}} replaced by values.at(key); every key must be present.
std::string fill_template(const std::string& text, const std::map<std::string, std::string>& values);

/// Escapes a value for use inside XML text or an attribute.
std::string escape_xml(const std::string& value);

} // namespace baker
