#pragma once
// An XML source file kept with its text, so that every element and attribute can be traced to its line.
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace baker {

class XmlSource {
public:
    /// Loads and parses `path`; on failure returns null and sets `error` and `error_line`.
    static std::unique_ptr<XmlSource> load(const std::filesystem::path& path, std::string& error, int& error_line);

    const std::filesystem::path& path() const { return path_; }
    pugi::xml_node root() const { return doc_.document_element(); }

    /// The 1-based line on which the element starts.
    int line_of(pugi::xml_node node) const;
    /// The line of the attribute `name` of `element` (its element's line when it cannot tell).
    int line_of(pugi::xml_node element, const char* name) const;

private:
    int line_at(size_t offset) const;

    std::filesystem::path path_;
    std::string text_;
    pugi::xml_document doc_;
};

} // namespace baker
