#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// One "key=value" item of a query, both as they travel (still percent-encoded).
struct QueryParam {
    std::string key;
    std::string value;

    bool operator==(const QueryParam&) const = default;
};

/// The items of a query in their order; empty items ("a=1&&b=2") are skipped, an item without '=' has an
/// empty value.
std::vector<QueryParam> split_query(std::string_view query);

/// Undoes percent-encoding, '+' standing for a space; nothing when an escape is broken.
std::optional<std::string> percent_decode(std::string_view text);

struct RequestTarget {
    std::string_view path;
    std::string_view query; ///< after the '?', empty without one
};

RequestTarget split_target(std::string_view target);

} // namespace devserver
