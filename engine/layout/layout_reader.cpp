/*
 * Turns layout JSON into a LayoutNode tree, refusing the input at the first problem found in a
 * node. `parse_layout` checks the JSON syntax and the format and version header, then hands "root"
 * to a Reader, which descends through "children" recursively. Keys that are absent leave the
 * defaults of LayoutNode in place, so later code can rely on types and ranges checked here. The
 * first failure travels up as false, and its message is copied to the caller's `error`.
 */
#include <cstdlib>
#include <set>

#include <rapidjson/document.h>

#include "engine/layout/layout_node.h"

namespace engine::layout {
namespace {

using Value = rapidjson::Value;

// State for one `parse_layout` call, shared by all levels of the recursion: the first error met
// and the current nesting depth.
struct Reader {
    std::string path;
    std::string error;
    int depth = 0;

    // Returns false so a check can report and leave in one statement. Only the first message is
    // kept. It reads like `a.json: root/title: "x" must be a number`.
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = path + ": " + where + ": " + what;
        return false;
    }

    // Accepts exactly seven characters, so "#fff" is refused. "#ff8000" gives 255, 128, 0. The
    // digits are checked first because strtoul would otherwise take signs and spaces, or stop
    // early without complaint.
    static std::optional<Color3B> parse_rgb(const std::string& s) {
        if (s.size() != 7 || s[0] != '#') return std::nullopt;
        for (size_t i = 1; i < 7; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
        auto hex = [&](size_t i) { return static_cast<uint8_t>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)); };
        return Color3B{hex(1), hex(3), hex(5)};
    }

    // Fills `n`, which arrives holding its defaults. On failure `n` may be partly filled, and the
    // callers drop it. `where` is the node's place in the tree and is used for messages only.
    bool read_node(const Value& v, LayoutNode& n, const std::string& where) {
        // The root counts as level 1, so 64 levels pass and the 65th fails. This bounds the
        // recursion.
        if (++depth > 64) return fail(where, "nested too deeply");
        if (!v.IsObject()) return fail(where, "a node must be an object");
        // A misspelt key is an error instead of being ignored. A new key has to be listed here as
        // well as read below. "line" is accepted but not stored in the node.
        static const std::set<std::string> known = {
            "type",      "name",     "class",      "file",     "x",          "y",       "w",
            "h",         "ax",       "ay",         "dock",     "scale_x",    "scale_y", "rotation",
            "opacity",   "color",    "visible",    "z",        "touch",      "click",   "touch_handler",
            "event",     "picture",  "pressed",    "disabled", "back",       "knob",    "slice",
            "text",      "hint",     "hint_color", "password", "max_length", "font",    "font_file",
            "font_size", "bold",     "text_color", "outline",  "shadow",     "align",   "valign",
            "wrap",      "percent",  "direction",  "fit",      "inner_w",    "inner_h", "gap",
            "clip",      "selected", "enabled",    "user",     "children",   "line"};
        for (auto& m : v.GetObject()) {
            std::string key = m.name.GetString();
            if (!known.count(key)) return fail(where, "unknown key \"" + key + "\"");
        }
        // The helpers from here to `color` share one pattern: an absent key succeeds and leaves
        // `out` alone, and a wrong type fails. The presence test has to come first, because
        // RapidJSON's `v[key]` requires the member to exist.
        auto str = [&](const char* key, std::string& out) {
            if (!v.HasMember(key)) return true;
            if (!v[key].IsString()) return fail(where, std::string("\"") + key + "\" must be a string");
            out = v[key].GetString();
            return true;
        };
        auto num = [&](const char* key, auto& out) {
            if (!v.HasMember(key)) return true;
            if (!v[key].IsNumber()) return fail(where, std::string("\"") + key + "\" must be a number");
            out = v[key].GetFloat();
            return true;
        };
        // Leaves the optional empty when the key is absent, which lets the loader tell "not given"
        // from 0.
        auto opt = [&](const char* key, std::optional<float>& out) {
            if (!v.HasMember(key)) return true;
            if (!v[key].IsNumber()) return fail(where, std::string("\"") + key + "\" must be a number");
            out = v[key].GetFloat();
            return true;
        };
        // Both bounds are inclusive. IsInt refuses a number written with a fraction, so 3.0 fails
        // where 3 passes.
        auto integer = [&](const char* key, int& out, int lo, int hi) {
            if (!v.HasMember(key)) return true;
            if (!v[key].IsInt() || v[key].GetInt() < lo || v[key].GetInt() > hi)
                return fail(where, std::string("\"") + key + "\" must be an integer in range");
            out = v[key].GetInt();
            return true;
        };
        auto boolean = [&](const char* key, bool& out) {
            if (!v.HasMember(key)) return true;
            if (!v[key].IsBool()) return fail(where, std::string("\"") + key + "\" must be true or false");
            out = v[key].GetBool();
            return true;
        };
        auto color = [&](const char* key, std::optional<Color3B>& out) {
            if (!v.HasMember(key)) return true;
            // `out` is assigned inside the condition: a bad colour leaves it empty and makes the
            // test fail.
            if (!v[key].IsString() || !(out = parse_rgb(v[key].GetString())))
                return fail(where, std::string("\"") + key + "\" must be \"#rrggbb\"");
            return true;
        };
        // The chain stops at the first helper that returns false, so with several bad keys the
        // order here decides which one is reported. "touch", "slice", "outline", "shadow" and
        // "children" have shapes the helpers don't cover and are read further down.
        bool ok = str("type", n.type) && str("name", n.name) && str("class", n.cls) && str("file", n.file) &&
                  opt("x", n.x) && opt("y", n.y) && opt("w", n.w) && opt("h", n.h) && opt("ax", n.ax) &&
                  opt("ay", n.ay) && str("dock", n.dock) && num("scale_x", n.scale_x) && num("scale_y", n.scale_y) &&
                  num("rotation", n.rotation) && integer("opacity", n.opacity, 0, 255) && color("color", n.color) &&
                  boolean("visible", n.visible) && integer("z", n.z, -100000, 100000) && str("click", n.click) &&
                  str("touch_handler", n.touch_handler) && str("event", n.event) && str("picture", n.picture) &&
                  str("pressed", n.pressed) && str("disabled", n.disabled) && str("back", n.back) &&
                  str("knob", n.knob) && str("text", n.text) && str("hint", n.hint) &&
                  color("hint_color", n.hint_color) && boolean("password", n.password) &&
                  integer("max_length", n.max_length, 0, 100000) && str("font", n.font) &&
                  str("font_file", n.font_file) && num("font_size", n.font_size) && boolean("bold", n.bold) &&
                  color("text_color", n.text_color) && str("align", n.align) && str("valign", n.valign) &&
                  boolean("wrap", n.wrap) && opt("percent", n.percent) && str("direction", n.direction) &&
                  str("fit", n.fit) && opt("inner_w", n.inner_w) && opt("inner_h", n.inner_h) && opt("gap", n.gap) &&
                  boolean("clip", n.clip) && boolean("selected", n.selected) && boolean("enabled", n.enabled) &&
                  str("user", n.user);
        if (!ok) return false;
        // `create_widget` in the loader matches on these same names and falls back to a plain
        // Widget, so a type added here needs a branch there too.
        static const std::set<std::string> types = {"Node",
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
                                                    "ProgressTimer",
                                                    "BitmapText"};
        if (!types.count(n.type)) return fail(where, "unknown type \"" + n.type + "\"");
        if (n.type == "Layout" && n.file.empty()) return fail(where, "a Layout node needs \"file\"");
        // An empty string stands for "not given" and passes.
        if (!n.fit.empty() && n.fit != "stretch" && n.fit != "cover")
            return fail(where, "\"fit\" must be stretch or cover");
        if (n.font != "sans" && n.font != "serif") return fail(where, "\"font\" must be sans or serif");
        if (n.font_size <= 0 || n.font_size > 400) return fail(where, "\"font_size\" out of range");
        // Kept as three states: when the key is absent, the loader decides from the handler names
        // whether touch is enabled.
        if (v.HasMember("touch")) {
            if (!v["touch"].IsBool()) return fail(where, "\"touch\" must be true or false");
            n.touch = v["touch"].GetBool();
        }
        if (v.HasMember("slice")) {
            const Value& s = v["slice"];
            // The size is checked before `s[i]` is used, since RapidJSON requires array indexes to
            // be in range.
            if (!s.IsArray() || s.Size() != 4) return fail(where, "\"slice\" must be [l, t, r, b]");
            std::array<float, 4> a{};
            for (unsigned i = 0; i < 4; ++i) {
                if (!s[i].IsNumber() || s[i].GetFloat() < 0) return fail(where, "\"slice\" must hold 4 numbers >= 0");
                a[i] = s[i].GetFloat();
            }
            n.slice = a;
        }
        if (v.HasMember("outline")) {
            const Value& o = v["outline"];
            std::optional<Color3B> c;
            // The order of the tests matters: elements are looked at only once the value is known
            // to be an array of two, and the colour is parsed only once it is known to be a
            // string.
            if (!o.IsArray() || o.Size() != 2 || !o[0].IsNumber() || !o[1].IsString() ||
                !(c = parse_rgb(o[1].GetString())))
                return fail(where, "\"outline\" must be [size, \"#rrggbb\"]");
            n.outline = std::pair{o[0].GetFloat(), *c};
        }
        if (v.HasMember("shadow")) {
            const Value& o = v["shadow"];
            std::optional<Color3B> c;
            // `col` stays empty unless the value is an array of three ending in a string, and the
            // length test below then refuses it. [2, -2, "#00000080"] gives offset (2, -2) and
            // black with alpha 128.
            std::string col = o.IsArray() && o.Size() == 3 && o[2].IsString() ? o[2].GetString() : "";
            if (!o.IsArray() || o.Size() != 3 || !o[0].IsNumber() || !o[1].IsNumber() || col.size() != 9 ||
                !(c = parse_rgb(col.substr(0, 7))))
                return fail(where, "\"shadow\" must be [dx, dy, \"#rrggbbaa\"]");
            n.shadow_offset = std::array<float, 2>{o[0].GetFloat(), o[1].GetFloat()};
            n.shadow_color = {c->r, c->g, c->b, static_cast<uint8_t>(std::strtoul(col.substr(7).c_str(), nullptr, 16))};
        }
        if (v.HasMember("children")) {
            const Value& c = v["children"];
            if (!c.IsArray()) return fail(where, "\"children\" must be an array");
            for (unsigned i = 0; i < c.Size(); ++i) {
                LayoutNode child;
                std::string cw = where + "/" + std::to_string(i);
                // Messages name a child by its index, or by its name if it has one: "root/0" or
                // "root/title". The raw JSON is consulted because the child has not been read yet,
                // and IsObject comes first because HasMember is only valid on an object.
                if (c[i].IsObject() && c[i].HasMember("name") && c[i]["name"].IsString())
                    cw = where + "/" + c[i]["name"].GetString();
                if (!read_node(c[i], child, cw)) return false;
                n.children.push_back(std::move(child));
            }
        }
        // Undoes the increment at the top so that siblings start from the same depth; otherwise
        // the limit would count nodes, not levels. The failing returns skip this, as a failure
        // ends the whole read.
        --depth;
        return true;
    }
};

} // namespace

// `error` is written only when nothing is returned.
std::optional<LayoutFile> parse_layout(const std::string& json, const std::string& path, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    Reader r{path, {}};
    if (doc.HasParseError()) {
        error = path + ": not a layout (JSON error at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return std::nullopt;
    }
    // Each test makes the next one legal: member lookup needs an object, and GetString needs a
    // string.
    if (!doc.IsObject() || !doc.HasMember("format") || !doc["format"].IsString() ||
        std::string(doc["format"].GetString()) != "wlqp-layout") {
        error = path + ": not a layout (\"format\" is not \"wlqp-layout\")";
        return std::nullopt;
    }
    // Only the integer 1 passes; "1" as a string is refused.
    if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1) {
        error = path + ": unsupported layout version";
        return std::nullopt;
    }
    if (!doc.HasMember("root")) {
        error = path + ": the layout has no \"root\"";
        return std::nullopt;
    }
    LayoutFile file;
    // "source" is optional, and a value of another type is skipped without an error.
    if (doc.HasMember("source") && doc["source"].IsString()) file.source = doc["source"].GetString();
    if (!r.read_node(doc["root"], file.root, "root")) {
        error = r.error;
        return std::nullopt;
    }
    return file;
}

} // namespace engine::layout
