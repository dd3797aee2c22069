#include "devserver/web/multipart_form.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

constexpr std::size_t kMaxBoundary = 70; // RFC 2046

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

/// Splits "a; b=1; c=\"x;y\"" at the semicolons outside quotes.
std::vector<std::string_view> split_parameters(std::string_view value) {
    std::vector<std::string_view> items;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '"') {
            quoted = !quoted;
        } else if (value[i] == ';' && !quoted) {
            items.push_back(trim(value.substr(start, i - start)));
            start = i + 1;
        }
    }
    items.push_back(trim(value.substr(start)));
    return items;
}

/// The value of `key` among the parameters (unquoted); nothing when absent.
std::optional<std::string> parameter(const std::vector<std::string_view>& items, std::string_view key) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::size_t equals = items[i].find('=');
        if (equals == std::string_view::npos || !equals_ignoring_case(trim(items[i].substr(0, equals)), key)) {
            continue;
        }
        std::string_view value = trim(items[i].substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(value);
    }
    return std::nullopt;
}

/// Reads the headers of one part (up to the empty line) into `part`; false when they are not well formed.
bool read_part_headers(std::string_view headers, FormPart& part) {
    bool disposition = false;
    while (!headers.empty()) {
        const std::size_t end = headers.find("\r\n");
        const std::string_view line = headers.substr(0, end);
        headers.remove_prefix(end == std::string_view::npos ? headers.size() : end + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return false;
        }
        const std::string_view name = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (equals_ignoring_case(name, "Content-Disposition")) {
            const std::vector<std::string_view> items = split_parameters(value);
            if (!equals_ignoring_case(items[0], "form-data")) {
                return false;
            }
            std::optional<std::string> field = parameter(items, "name");
            if (!field || field->empty()) {
                return false;
            }
            part.name = std::move(*field);
            part.filename = parameter(items, "filename");
            disposition = true;
        } else if (equals_ignoring_case(name, "Content-Type")) {
            part.content_type = std::string(value);
        }
    }
    return disposition;
}

/// Where the next delimiter line starts at or after `from`: "\r\n--boundary" followed by "--" or by transport
/// padding and a line break. A part's data may hold the delimiter's text otherwise.
std::size_t find_delimiter(std::string_view body, std::string_view separator, std::size_t from) {
    for (std::size_t at = body.find(separator, from); at != std::string_view::npos; at = body.find(separator, at + 1)) {
        std::string_view after = body.substr(at + separator.size());
        if (after.starts_with("--")) {
            return at;
        }
        while (!after.empty() && (after.front() == ' ' || after.front() == '\t')) {
            after.remove_prefix(1);
        }
        if (after.starts_with("\r\n")) {
            return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::optional<std::string> form_boundary(std::string_view content_type) {
    const std::vector<std::string_view> items = split_parameters(content_type);
    if (!equals_ignoring_case(items[0], "multipart/form-data")) {
        return std::nullopt;
    }
    std::optional<std::string> boundary = parameter(items, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > kMaxBoundary) {
        return std::nullopt;
    }
    return boundary;
}

std::optional<std::vector<FormPart>> parse_multipart_form(std::string_view body, std::string_view boundary) {
    if (boundary.empty()) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + std::string(boundary);
    const std::string separator = "\r\n" + delimiter;
    // The first delimiter opens the body or follows a preamble.
    std::size_t at = body.starts_with(delimiter) ? 0 : find_delimiter(body, separator, 0);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    at += body.starts_with(delimiter) ? delimiter.size() : separator.size();
    std::vector<FormPart> parts;
    for (;;) {
        const std::string_view after = body.substr(at);
        if (after.starts_with("--")) {
            return parts; // the closing delimiter; an epilogue may follow
        }
        // Transport padding after a delimiter, then the line break.
        std::size_t line_end = after.find("\r\n");
        if (line_end == std::string_view::npos || !trim(after.substr(0, line_end)).empty()) {
            return std::nullopt;
        }
        at += line_end + 2;
        // Headers end at an empty line; a part without any has no Content-Disposition.
        const std::size_t headers_end = body.find("\r\n\r\n", at);
        FormPart part;
        if (body.substr(at).starts_with("\r\n") || headers_end == std::string_view::npos ||
            !read_part_headers(body.substr(at, headers_end - at), part)) {
            return std::nullopt;
        }
        const std::size_t data_start = headers_end + 4;
        const std::size_t data_end = find_delimiter(body, separator, data_start);
        if (data_end == std::string_view::npos) {
            return std::nullopt;
        }
        part.data = std::string(body.substr(data_start, data_end - data_start));
        parts.push_back(std::move(part));
        at = data_end + separator.size();
    }
}

} // namespace devserver
