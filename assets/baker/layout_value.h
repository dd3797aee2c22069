#pragma once
// The baked form of a layout: typed values and nodes, ready to be written as JSON.
#include <string>
#include <utility>
#include <vector>

namespace baker {

struct LayoutValue {
    enum class Kind { String, Number, Bool, Array };
    Kind kind = Kind::String;
    std::string text;
    double number = 0;
    bool flag = false;
    std::vector<LayoutValue> items;

    static LayoutValue of_string(std::string s) {
        LayoutValue v;
        v.text = std::move(s);
        return v;
    }
    static LayoutValue of_number(double n) {
        LayoutValue v;
        v.kind = Kind::Number;
        v.number = n;
        return v;
    }
    static LayoutValue of_bool(bool b) {
        LayoutValue v;
        v.kind = Kind::Bool;
        v.flag = b;
        return v;
    }
    static LayoutValue of_array(std::vector<LayoutValue> items) {
        LayoutValue v;
        v.kind = Kind::Array;
        v.items = std::move(items);
        return v;
    }
};

class XmlSource;

struct BakedNode {
    std::string type;
    /// Keys in the order of the format's key table; defaults are left out.
    std::vector<std::pair<std::string, LayoutValue>> fields;
    std::vector<BakedNode> children;
    /// Not baked: the handler keys (click, touch_handler, event) the source marks as left unbound on purpose,
    /// and where the element is, for the check against the panels' names.
    std::vector<std::string> unbound;
    const XmlSource* source = nullptr;
    int line = 0;

    /// The string value of `key`, or empty.
    const std::string& text_of(const std::string& key) const {
        static const std::string none;
        for (const auto& [k, v] : fields)
            if (k == key && v.kind == LayoutValue::Kind::String) return v.text;
        return none;
    }
    /// The number value of `key`, or `otherwise`.
    double number_of(const std::string& key, double otherwise) const {
        for (const auto& [k, v] : fields)
            if (k == key && v.kind == LayoutValue::Kind::Number) return v.number;
        return otherwise;
    }
};

struct BakedLayout {
    std::string source; // the XML file, relative to the repository (e.g. "assets/layouts/LogonLayer.xml")
    BakedNode root;
};

/// The .csb text of a layout.
std::string to_json(const BakedLayout& layout);

} // namespace baker
