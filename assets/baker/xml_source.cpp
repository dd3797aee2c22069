/*
 * Parses an XML file, keeps its raw text beside the document and turns offsets into line numbers.
 * The parser's offsets are looked up in text_, so that text must not change after loading.
 */
#include "baker/xml_source.h"

#include <algorithm>
#include <cstring>

#include "baker/freshness.h"

namespace baker {

std::unique_ptr<XmlSource> XmlSource::load(const std::filesystem::path& path, std::string& error, int& error_line) {
    auto source = std::unique_ptr<XmlSource>(new XmlSource);
    source->path_ = path;
    error_line = 0;
    if (!read_file(path, source->text_)) {
        error = "cannot read the file";
        return nullptr;
    }
    // load_buffer parses a copy, which leaves text_ as it was read.
    const auto result =
        source->doc_.load_buffer(source->text_.data(), source->text_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string("not well-formed XML: ") + result.description();
        error_line = source->line_at(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)));
        return nullptr;
    }
    if (!source->root()) {
        error = "no root element";
        return nullptr;
    }
    return source;
}

int XmlSource::line_at(size_t offset) const {
    offset = std::min(offset, text_.size());
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(offset), '\n'));
}

int XmlSource::line_of(pugi::xml_node node) const {
    const ptrdiff_t offset = node.offset_debug();
    // A negative offset means pugixml has no position for the node, and 0 then stands for no line.
    return offset < 0 ? 0 : line_at(static_cast<size_t>(offset));
}

int XmlSource::line_of(pugi::xml_node element, const char* name) const {
    const ptrdiff_t start = element.offset_debug();
    if (start < 0) return 0;
    // Scan the start tag for ` name=`, skipping quoted values so that a value cannot be taken for a name.
    const size_t length = std::strlen(name);
    char quote = 0;
    for (size_t i = static_cast<size_t>(start); i < text_.size(); ++i) {
        const char c = text_[i];
        if (quote) {
            // Only the quote that opened a value closes it, so an apostrophe inside double quotes
            // is passed over.
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        } else if ((c == ' ' || c == '\n' || c == '\t' || c == '\r') && text_.compare(i + 1, length, name) == 0) {
            size_t j = i + 1 + length;
            while (j < text_.size() && (text_[j] == ' ' || text_[j] == '\t' || text_[j] == '\n' || text_[j] == '\r'))
                ++j;
            // The equals sign must follow, so a search for type does not stop at types="x".
            if (j < text_.size() && text_[j] == '=') return line_at(i + 1);
        }
    }
    return line_of(element);
}

} // namespace baker
