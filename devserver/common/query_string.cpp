/*
 * Cuts a request target into path and query, then the query into items, and leaves
 * percent-decoding as a separate step. Decoding after the split keeps an encoded '&' or '=' (%26,
 * %3D) inside its key or value.
 */
#include "devserver/common/query_string.h"

namespace devserver {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<QueryParam> split_query(std::string_view query) {
    std::vector<QueryParam> params;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        // Without another '&' the rest becomes empty, which ends the loop after this item.
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        if (item.empty()) {
            continue;
        }
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            params.push_back({std::string(item), {}});
        } else {
            // The first '=' divides, so "a=1=2" gives key "a" and value "1=2".
            params.push_back({std::string(item.substr(0, equals)), std::string(item.substr(equals + 1))});
        }
    }
    return params;
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%4" at the end is refused, while "%41" passes
            // and gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

RequestTarget split_target(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) {
        return {target, {}};
    }
    // Both parts are views into the target's buffer, which must outlive them.
    return {target.substr(0, question), target.substr(question + 1)};
}

} // namespace devserver
