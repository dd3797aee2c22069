#pragma once
// The keys of the baked layout format (docs/layout-format.md): which widget types take each one, and how its
// XML text becomes a typed value. The engine's layout reader refuses what this table refuses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "baker/layout_value.h"

namespace baker {

using TypeSet = uint32_t;

/// The widget type's bit, or 0 for a name that is not a type.
TypeSet type_bit(std::string_view type);
inline bool is_widget_type(std::string_view type) { return type_bit(type) != 0; }

enum class ValueKind {
    Text,       // any string
    Handler,    // a handler name: letters, digits and '_'
    Number,     // bounded by min/max
    Integer,    // bounded by min/max
    Bool,       // "true" or "false"
    Color,      // "#rrggbb"
    Slice,      // "l t r b", numbers >= 0
    Outline,    // "size #rrggbb"
    Shadow,     // "dx dy #rrggbbaa"
    Dock,       // edges joined by spaces
    Choice,     // one of `choices` (space-separated)
    Direction,  // depends on the widget type
    Picture,    // a baked picture's path
    LayoutFile, // a baked layout's path
    FontFile,   // a baked bitmap font's path
};

struct KeyRule {
    std::string_view key;
    ValueKind kind;
    TypeSet types;
    double min = 0, max = 0;
    std::string_view choices = {};
};

/// The key's entry, or null for a key the format does not have.
const KeyRule* find_key(std::string_view key);

/// The position of a key in the format's table; fields are written in this order.
int key_order(std::string_view key);

/// Comma-separated names of the types that take the key (for messages).
std::string types_taking(const KeyRule& rule);

/// Parses `raw` (already rewritten for the repeat index) as the value of `rule` on a widget of `type`.
/// `index` is the repeat index that `i` stands for, if any. Returns nothing and sets `error` when invalid.
std::optional<LayoutValue> parse_value(const KeyRule& rule, std::string_view raw, std::string_view type,
                                       std::optional<int> index, std::string& error);

} // namespace baker
