/*
 * Holds the layout format's table of keys and turns a key's XML text into a typed value or an
 * error message. `find_key` gives the rule, `type_bit` the bit to test against the rule's types,
 * and `parse_value` picks the syntax from the rule's kind. `parse_value` does not test the types
 * itself, so that check belongs to its caller. Numbers, alone or inside slices, outlines and
 * shadows, go through `bounded`. The tables are constant, so calls share no changing state and may
 * come in any order.
 */
#include "baker/layout_schema.h"

#include <array>
#include <vector>

#include "baker/repeat_values.h"

namespace baker {
namespace {

// A name's place here is its bit number, so the constants below must move with it: a name inserted
// before Image would put them all off by one. A new type goes at the end, with a constant of its
// own and a higher bit in `All`.
constexpr std::array<std::string_view, 13> kTypes = {"Node",
                                                     "Panel",
                                                     "Image",
                                                     "Text",
                                                     "Button",
                                                     "CheckBox",
                                                     "TextField",
                                                     "LoadingBar",
                                                     "Slider",
                                                     "ListView",
                                                     "ScrollView",
                                                     "Layout",
                                                     "BitmapText"};

// A type's bit is its place in kTypes. Node (0) and Panel (1) take only the keys every type takes.
constexpr TypeSet bit(size_t i) { return TypeSet{1} << i; }
// Each number is the type's index in `kTypes`: Image stands at index 2, so its bit is 1 << 2 = 4.
constexpr TypeSet Image = bit(2), Text = bit(3), Button = bit(4), CheckBox = bit(5), TextField = bit(6),
                  LoadingBar = bit(7), Slider = bit(8), ListView = bit(9), ScrollView = bit(10), Layout = bit(11),
                  BitmapText = bit(12);
// One less than the first unused bit sets all the bits below it: (1 << 13) - 1 = 8191 covers bits
// 0 to 12. `types_taking` compares a rule's set with this value to recognise "every type".
constexpr TypeSet All = bit(13) - 1;
constexpr TypeSet Lettered = Text | Button | TextField;

// Whole numbers up to this limit are exact as doubles, so the Integer kind loses nothing by
// sharing the Number path.
constexpr double kBig = 100000;

// In the order of the format's key table.
const std::array kKeys = {
    KeyRule{"name", ValueKind::Text, All},
    KeyRule{"class", ValueKind::Handler, All},
    KeyRule{"file", ValueKind::LayoutFile, Layout},
    KeyRule{"x", ValueKind::Number, All, -kBig, kBig},
    KeyRule{"y", ValueKind::Number, All, -kBig, kBig},
    KeyRule{"w", ValueKind::Number, All, 0, kBig},
    KeyRule{"h", ValueKind::Number, All, 0, kBig},
    KeyRule{"ax", ValueKind::Number, All, 0, 1},
    KeyRule{"ay", ValueKind::Number, All, 0, 1},
    KeyRule{"dock", ValueKind::Dock, All},
    KeyRule{"fit", ValueKind::Choice, Image, 0, 0, "stretch cover"},
    KeyRule{"scale_x", ValueKind::Number, All, -kBig, kBig},
    KeyRule{"scale_y", ValueKind::Number, All, -kBig, kBig},
    KeyRule{"rotation", ValueKind::Number, All, -kBig, kBig},
    KeyRule{"opacity", ValueKind::Integer, All, 0, 255},
    KeyRule{"color", ValueKind::Color, All},
    KeyRule{"visible", ValueKind::Bool, All},
    KeyRule{"z", ValueKind::Integer, All, -kBig, kBig},
    KeyRule{"touch", ValueKind::Bool, All},
    KeyRule{"click", ValueKind::Handler, All},
    KeyRule{"touch_handler", ValueKind::Handler, All},
    KeyRule{"event", ValueKind::Handler, All},
    KeyRule{"picture", ValueKind::Picture, Image | Button | LoadingBar | Slider | CheckBox},
    KeyRule{"pressed", ValueKind::Picture, Button | CheckBox},
    KeyRule{"disabled", ValueKind::Picture, Button},
    KeyRule{"back", ValueKind::Picture, Slider | LoadingBar},
    KeyRule{"knob", ValueKind::Picture, Slider},
    KeyRule{"slice", ValueKind::Slice, Image | Button | LoadingBar | Slider | CheckBox},
    KeyRule{"text", ValueKind::Text, Lettered | BitmapText},
    KeyRule{"hint", ValueKind::Text, TextField},
    KeyRule{"hint_color", ValueKind::Color, TextField},
    KeyRule{"password", ValueKind::Bool, TextField},
    KeyRule{"max_length", ValueKind::Integer, TextField, 0, kBig},
    KeyRule{"font", ValueKind::Choice, Lettered, 0, 0, "sans serif"},
    KeyRule{"font_file", ValueKind::FontFile, BitmapText},
    KeyRule{"font_size", ValueKind::Number, Lettered, 1, 400},
    KeyRule{"bold", ValueKind::Bool, Lettered},
    KeyRule{"text_color", ValueKind::Color, Button | TextField},
    KeyRule{"outline", ValueKind::Outline, Lettered},
    KeyRule{"shadow", ValueKind::Shadow, Lettered},
    KeyRule{"align", ValueKind::Choice, Text | TextField | BitmapText, 0, 0, "left center right"},
    KeyRule{"valign", ValueKind::Choice, Text | TextField | BitmapText, 0, 0, "top center bottom"},
    KeyRule{"wrap", ValueKind::Bool, Text},
    KeyRule{"percent", ValueKind::Number, LoadingBar | Slider, 0, 100},
    KeyRule{"direction", ValueKind::Direction, LoadingBar | ListView | ScrollView},
    KeyRule{"inner_w", ValueKind::Number, ScrollView, 0, kBig},
    KeyRule{"inner_h", ValueKind::Number, ScrollView, 0, kBig},
    KeyRule{"gap", ValueKind::Number, ListView, 0, kBig},
    KeyRule{"clip", ValueKind::Bool, All},
    KeyRule{"selected", ValueKind::Bool, CheckBox},
    KeyRule{"enabled", ValueKind::Bool, All},
    KeyRule{"user", ValueKind::Text, All},
};

// Cuts at runs of spaces, tabs and newlines, so "  2   #10262b " gives two parts and a blank text
// gives none. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split_spaces(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n')) ++pos;
        size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        // Trailing blanks leave `end` equal to `pos`. Without this test they would add an empty
        // part and upset the part counts that slice, outline and shadow depend on.
        if (end > pos) parts.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return parts;
}

// `digits` leaves out the '#', so 6 asks for a text of 7 characters and 8 for one of 9. The size
// is compared first, which refuses an empty text before `s[0]` is read.
bool is_hex_color(std::string_view s, size_t digits) {
    if (s.size() != digits + 1 || s[0] != '#') return false;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// `std::to_string` writes six decimals, which the loop trims for messages: 0.5 arrives as
// "0.500000" and leaves as "0.5".
std::string format_number(double v) {
    std::string s = std::to_string(v);
    // Zeros are dropped only while a point is present; otherwise 400 would go on shrinking to 4
    // once its decimals were gone.
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
        const bool dot = s.back() == '.';
        s.pop_back();
        if (dot) break;
    }
    return s;
}

// Both ends of the range are accepted, so an opacity of 0 or 255 passes. The limits are arguments
// rather than a rule because slice, outline and shadow set their own for each part.
std::optional<double> bounded(std::string_view raw, double min, double max, std::optional<int> index,
                              std::string& error) {
    auto v = evaluate_number(raw, index, error);
    if (!v) return std::nullopt;
    if (*v < min || *v > max) {
        error =
            "value " + format_number(*v) + " is out of range [" + format_number(min) + ", " + format_number(max) + "]";
        return std::nullopt;
    }
    return v;
}

// Counts the places named on each axis: "left top" has one on each and passes, "left right" has
// two horizontal ones and is refused. The result keeps the written order but joins the parts with
// single spaces, so "top   left" becomes "top left".
std::optional<LayoutValue> parse_dock(std::string_view raw, std::string& error) {
    const auto parts = split_spaces(raw);
    if (parts.empty()) {
        error = "dock is empty";
        return std::nullopt;
    }
    int horizontal = 0, vertical = 0;
    bool fill = false;
    std::vector<std::string_view> seen;
    for (auto p : parts) {
        // Repeats are looked for before the axis counts are judged, so "left left" is reported as
        // a repeat and not as two places on one axis.
        for (auto s : seen)
            if (s == p) {
                error = "dock names '" + std::string(p) + "' twice";
                return std::nullopt;
            }
        seen.push_back(p);
        if (p == "left" || p == "right" || p == "hcenter")
            ++horizontal;
        else if (p == "bottom" || p == "top" || p == "vcenter")
            ++vertical;
        else if (p == "fill")
            fill = true;
        else {
            error = "unknown dock edge '" + std::string(p) + "' (left right hcenter bottom top vcenter fill)";
            return std::nullopt;
        }
    }
    // `fill` adds to neither count, so "fill left" would get past the axis test below; it needs
    // this test of its own.
    if (fill && parts.size() > 1) {
        error = "dock 'fill' stands alone";
        return std::nullopt;
    }
    // A node follows one edge (or the centre) per axis; only `fill` resizes it.
    if (horizontal > 1 || vertical > 1) {
        error = "dock '" + std::string(raw) + "' names two places on one axis";
        return std::nullopt;
    }
    std::string normal;
    for (auto p : parts) normal += (normal.empty() ? "" : " ") + std::string(p);
    return LayoutValue::of_string(normal);
}

// Plain ASCII ranges keep the answer independent of the locale. A leading digit is refused, so
// "_open2" passes and "2open" does not.
bool is_handler_name(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

} // namespace

// The 0 for an unknown name shares no bit with any rule, so such a type takes no key at all.
TypeSet type_bit(std::string_view type) {
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i] == type) return bit(i);
    return 0;
}

// The pointer leads into the constant table: it stays valid while the program runs, and the caller
// does not own it.
const KeyRule* find_key(std::string_view key) {
    for (const auto& rule : kKeys)
        if (rule.key == key) return &rule;
    return nullptr;
}

// Moving a row of `kKeys` changes the order of the written fields. An unknown key gets the table's
// size, which sorts it after every known key.
int key_order(std::string_view key) {
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].key == key) return static_cast<int>(i);
    return static_cast<int>(kKeys.size());
}

// Names come in the order of `kTypes`, not as the rule lists them: `picture` gives "Image, Button,
// CheckBox, LoadingBar, Slider".
std::string types_taking(const KeyRule& rule) {
    if (rule.types == All) return "every type";
    std::string out;
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (rule.types & bit(i)) out += (out.empty() ? "" : ", ") + std::string(kTypes[i]);
    return out;
}

// The returned optional tells the outcome, not `error`, which is not cleared here when a value is
// accepted.
std::optional<LayoutValue> parse_value(const KeyRule& rule, std::string_view raw, std::string_view type,
                                       std::optional<int> index, std::string& error) {
    switch (rule.kind) {
        case ValueKind::Text:
            return LayoutValue::of_string(std::string(raw));
        case ValueKind::Picture:
        case ValueKind::LayoutFile:
        case ValueKind::FontFile:
            // Only emptiness is tested here; whether the path leads to a baked file has to be
            // checked elsewhere.
            if (raw.empty()) {
                error = "an empty path";
                return std::nullopt;
            }
            return LayoutValue::of_string(std::string(raw));
        case ValueKind::Handler:
            if (!is_handler_name(raw)) {
                error = "'" + std::string(raw) + "' is not a name (letters, digits and '_')";
                return std::nullopt;
            }
            return LayoutValue::of_string(std::string(raw));
        case ValueKind::Number:
            if (auto v = bounded(raw, rule.min, rule.max, index, error)) return LayoutValue::of_number(*v);
            return std::nullopt;
        case ValueKind::Integer: {
            auto v = bounded(raw, rule.min, rule.max, index, error);
            if (!v) return std::nullopt;
            // The cast drops the fraction, so 2.5 becomes 2 and no longer matches. The value is
            // judged, not its spelling: a result of exactly 3 passes however it was written.
            if (*v != static_cast<double>(static_cast<long long>(*v))) {
                error = "'" + std::string(raw) + "' is not a whole number";
                return std::nullopt;
            }
            return LayoutValue::of_number(*v);
        }
        case ValueKind::Bool:
            if (raw == "true" || raw == "false") return LayoutValue::of_bool(raw == "true");
            error = "'" + std::string(raw) + "' is not true or false";
            return std::nullopt;
        case ValueKind::Color:
            if (is_hex_color(raw, 6)) return LayoutValue::of_string(std::string(raw));
            error = "'" + std::string(raw) + "' is not a colour #rrggbb";
            return std::nullopt;
        case ValueKind::Slice: {
            // Blanks separate the four numbers, so no number may contain one: "i * 2 0 0 0" splits
            // into six parts and is refused.
            const auto parts = split_spaces(raw);
            if (parts.size() != 4) {
                error = "slice takes four numbers: left top right bottom";
                return std::nullopt;
            }
            std::vector<LayoutValue> items;
            for (auto p : parts) {
                auto v = bounded(p, 0, kBig, index, error);
                if (!v) return std::nullopt;
                items.push_back(LayoutValue::of_number(*v));
            }
            return LayoutValue::of_array(std::move(items));
        }
        case ValueKind::Outline: {
            const auto parts = split_spaces(raw);
            // The count is tested first, so `parts[1]` exists when the colour is read. The rule's
            // own min and max play no part here; the size has its own range below.
            if (parts.size() != 2 || !is_hex_color(parts[1], 6)) {
                error = "outline takes a size and a colour: \"2 #10262b\"";
                return std::nullopt;
            }
            auto size = bounded(parts[0], 0, 100, index, error);
            if (!size) return std::nullopt;
            return LayoutValue::of_array(
                {LayoutValue::of_number(*size), LayoutValue::of_string(std::string(parts[1]))});
        }
        case ValueKind::Shadow: {
            const auto parts = split_spaces(raw);
            // Eight digits, because this colour ends in an alpha pair. The offsets may be
            // negative, unlike an outline's size.
            if (parts.size() != 3 || !is_hex_color(parts[2], 8)) {
                error = "shadow takes dx, dy and a colour with alpha: \"0 -3 #00000080\"";
                return std::nullopt;
            }
            auto dx = bounded(parts[0], -100, 100, index, error);
            if (!dx) return std::nullopt;
            auto dy = bounded(parts[1], -100, 100, index, error);
            if (!dy) return std::nullopt;
            return LayoutValue::of_array({LayoutValue::of_number(*dx),
                                          LayoutValue::of_number(*dy),
                                          LayoutValue::of_string(std::string(parts[2]))});
        }
        case ValueKind::Dock:
            return parse_dock(raw, error);
        case ValueKind::Choice: {
            // The text is compared whole and untrimmed, so " left" matches no choice, though a
            // dock would accept it.
            for (auto choice : split_spaces(rule.choices))
                if (choice == raw) return LayoutValue::of_string(std::string(raw));
            error =
                "unknown " + std::string(rule.key) + " '" + std::string(raw) + "' (" + std::string(rule.choices) + ")";
            return std::nullopt;
        }
        case ValueKind::Direction: {
            // A bar fills towards a side while the list and scroll types run along an axis, so one
            // key has two sets of words. Anything but "LoadingBar" gets the second set.
            const std::string_view choices = type == "LoadingBar" ? "left right" : "vertical horizontal";
            for (auto choice : split_spaces(choices))
                if (choice == raw) return LayoutValue::of_string(std::string(raw));
            error = "unknown direction '" + std::string(raw) + "' for " + std::string(type) + " (" +
                    std::string(choices) + ")";
            return std::nullopt;
        }
    }
    // Each kind above returns from its own case. A kind added to the enum without a case would end
    // here, refused with no message set.
    return std::nullopt;
}

} // namespace baker
