/*
 * Finds and fills double-brace placeholders in one left-to-right scan. Both the search and the
 * filling rely on key_at, so they agree on what a placeholder is. Braces around a blank or around
 * nothing are ordinary text and are copied as they stand.
 */
#include "baker/svg_template.h"

namespace baker {
namespace {

bool is_key_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// The key of a placeholder starting at `pos` ("{{key}}"), or empty.
std::string key_at(const std::string& text, size_t pos, size_t& end) {
    if (text.compare(pos, 2, "{{") != 0) return {};
    size_t i = pos + 2;
    while (i < text.size() && is_key_char(text[i])) ++i;
    if (i == pos + 2 || text.compare(i, 2, "}}") != 0) return {};
    end = i + 2;
    return text.substr(pos + 2, i - pos - 2);
}

} // namespace

std::vector<Placeholder> find_placeholders(const std::string& text) {
    std::vector<Placeholder> found;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        size_t end = 0;
        std::string key = key_at(text, i, end);
        if (!key.empty()) {
            found.push_back({std::move(key), line});
            // For {{ab}} at 0, end is 6 and i becomes 5, so the loop's ++i resumes right after the
            // braces.
            i = end - 1;
        }
    }
    return found;
}

std::string fill_template(const std::string& text, const std::map<std::string, std::string>& values) {
    std::string out;
    out.reserve(text.size() + 256);
    for (size_t i = 0; i < text.size(); ++i) {
        size_t end = 0;
        const std::string key = key_at(text, i, end);
        if (key.empty()) {
            out += text[i];
            continue;
        }
        // The value goes in as given, neither escaped nor scanned for more placeholders. A missing
        // key makes at throw std::out_of_range.
        out += values.at(key);
        i = end - 1;
    }
    return out;
}

// One pass over the input, so the ampersand of an entity just written is not escaped again.
// Apostrophes stay, so an attribute needs double quotes around the value.
std::string escape_xml(const std::string& value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

} // namespace baker
