/*
 * Reads the JSON manifest of panel classes, with their handlers and widgets, and answers lookups
 * in it. `read_names_manifest` checks the header and hands each panel to `read_panel`, which hands
 * each widget to `read_widget`; the first fault fills `error` and refuses the whole manifest. At
 * each level `members_are` runs before members are read, because the later code indexes required
 * keys without asking whether they exist. Panels are stored under folder plus class, which lets
 * the lookup by layout path prefer the nearest folder.
 */
#include "baker/names_manifest.h"

#include <algorithm>
#include <initializer_list>

#include <rapidjson/document.h>

namespace baker {
namespace {

using rapidjson::Value;

// These are also the keys of the manifest's `logging` object. A kind added here must be added to
// the list of keys required there, or a manifest that gives it is refused.
constexpr std::string_view kKinds[] = {"click", "touch", "event"};
// Differs from the types a layout is written with: Widget and Class exist only here, while Panel
// and Layout are absent.
constexpr std::string_view kTypes[] = {"Node",
                                       "Widget",
                                       "Image",
                                       "Text",
                                       "BitmapText",
                                       "Button",
                                       "CheckBox",
                                       "TextField",
                                       "LoadingBar",
                                       "Slider",
                                       "ListView",
                                       "ScrollView",
                                       "Class"};

// Taking the array by reference keeps its length in `N`, so one function serves both tables
// whatever their sizes.
template <size_t N>
bool one_of(std::string_view v, const std::string_view (&choices)[N]) {
    return std::find(std::begin(choices), std::end(choices), v) != std::end(choices);
}

/// Refuses a member that is not among `known` and a missing member among `required`.
bool members_are(const Value& object, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional, const std::string& where, std::string& error) {
    // `object` must already be known to be a JSON object. Unknown keys are looked for before
    // missing ones, so a misspelt required key is reported by the spelling found.
    for (const auto& m : object.GetObject()) {
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        const auto is = [&](const char* k) { return key == k; };
        if (std::none_of(required.begin(), required.end(), is) && std::none_of(optional.begin(), optional.end(), is)) {
            error = where + ": unknown key '" + std::string(key) + "'";
            return false;
        }
    }
    for (const char* k : required) {
        if (!object.HasMember(k)) {
            error = where + ": no '" + k + "'";
            return false;
        }
    }
    return true;
}

// An absent key succeeds and leaves `out` alone; whether it may be absent is for `members_are` to
// say. Since an empty string is refused, an empty field afterwards means that the key was not
// given.
bool read_string(const Value& object, const char* key, const std::string& where, std::string& out, std::string& error) {
    if (!object.HasMember(key)) return true;
    const Value& v = object[key];
    if (!v.IsString() || v.GetStringLength() == 0) {
        error = where + ": '" + key + "' is a non-empty string";
        return false;
    }
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

// An absent flag keeps the value that `out` already had, so the struct's default stands.
bool read_flag(const Value& object, const char* key, const std::string& where, bool& out, std::string& error) {
    if (!object.HasMember(key)) return true;
    if (!object[key].IsBool()) {
        error = where + ": '" + key + "' is true or false";
        return false;
    }
    out = object[key].GetBool();
    return true;
}

bool read_widget(const Value& v, const std::string& where, DeclaredWidget& w, std::string& error) {
    if (!v.IsObject()) {
        error = where + ": a widget is an object";
        return false;
    }
    // The order matters: `members_are` has to come first, since the readers let a missing name or
    // type pass in silence.
    if (!members_are(v, {"name", "type"}, {"class", "within", "child", "count", "by_handler"}, where, error) ||
        !read_string(v, "name", where, w.name, error) || !read_string(v, "type", where, w.type, error) ||
        !read_string(v, "class", where, w.cls, error) || !read_string(v, "within", where, w.within, error) ||
        !read_flag(v, "child", where, w.child, error) || !read_flag(v, "by_handler", where, w.by_handler, error))
        return false;
    const std::string named = where + " '" + w.name + "'";
    if (!one_of(w.type, kTypes)) {
        error = named + ": unknown type '" + w.type + "'";
        return false;
    }
    // Refuses both mismatches at once: a Class without `class`, and any other type, such as
    // Button, that has one.
    if ((w.type == "Class") != !w.cls.empty()) {
        error = named + ": a Class widget, and only one, names its class";
        return false;
    }
    if (v.HasMember("count")) {
        // RapidJSON's `GetInt` demands an int, so `IsInt` has to be asked first; a count of 2.5 or
        // "3" stops there.
        if (!v["count"].IsInt() || v["count"].GetInt() < 1 || v["count"].GetInt() > 1000) {
            error = named + ": 'count' is a whole number in [1, 1000]";
            return false;
        }
        w.count = v["count"].GetInt();
    }
    // The first '%' must begin "%d" and no other may follow: "slot_%d" passes, while "%d_%d" and
    // "%%d" do not.
    const size_t index = w.name.find("%d");
    const bool one_index =
        index != std::string::npos && w.name.find('%') == index && w.name.find('%', index + 2) == std::string::npos;
    // Count and pattern must agree: "slot_%d" without a count is refused, and so is "slot" with a
    // count of 3. A plain name that merely contains '%' is accepted for a single widget.
    if ((w.count > 0) != one_index) {
        error = named + ": a series, and only one, has one %d in its name";
        return false;
    }
    if (w.by_handler && (w.type != "Widget" || w.count > 0 || w.child)) {
        error = named + ": a widget found by its handler is a single Widget";
        return false;
    }
    return true;
}

bool read_panel(const Value& v, DeclaredPanel& panel, std::string& error) {
    if (!v.IsObject()) {
        error = "a panel is an object";
        return false;
    }
    std::string where = "panel";
    if (!members_are(v, {"class", "handlers", "widgets"}, {"folder"}, where, error) ||
        !read_string(v, "class", where, panel.cls, error) || !read_string(v, "folder", where, panel.folder, error))
        return false;
    where = "panel '" + panel.cls + "'";
    // `folder` is put directly before the class to form the map key, and the lookup by path tries
    // prefixes that end in '/'. Without the slash the panel would never be found through its
    // folder.
    if (!panel.folder.empty() && panel.folder.back() != '/') {
        error = where + ": 'folder' ends with '/'";
        return false;
    }
    if (!v["handlers"].IsArray() || !v["widgets"].IsArray()) {
        error = where + ": 'handlers' and 'widgets' are arrays";
        return false;
    }
    for (const Value& h : v["handlers"].GetArray()) {
        DeclaredHandler handler;
        if (!h.IsObject()) {
            error = where + ": a handler is an object";
            return false;
        }
        if (!members_are(h, {"name", "kind"}, {}, where + " handler", error) ||
            !read_string(h, "name", where + " handler", handler.name, error) ||
            !read_string(h, "kind", where + " handler", handler.kind, error))
            return false;
        if (!one_of(handler.kind, kKinds)) {
            error = where + " handler '" + handler.name + "': unknown kind '" + handler.kind + "'";
            return false;
        }
        // Only the name is compared, so one panel cannot use the same handler name for two kinds,
        // such as click and touch.
        if (std::any_of(panel.handlers.begin(), panel.handlers.end(), [&](const DeclaredHandler& d) {
                return d.name == handler.name;
            })) {
            error = where + ": handler '" + handler.name + "' is given twice";
            return false;
        }
        panel.handlers.push_back(std::move(handler));
    }
    for (const Value& w : v["widgets"].GetArray()) {
        DeclaredWidget widget;
        if (!read_widget(w, where + " widget", widget, error)) return false;
        if (panel.widget(widget.name)) {
            error = where + ": widget '" + widget.name + "' is given twice";
            return false;
        }
        // Looked up within a single widget given before it, so that every chain ends.
        const DeclaredWidget* outer = widget.within.empty() ? nullptr : panel.widget(widget.within);
        // The widget is not in the list yet, so it cannot name itself, and a loop of two is
        // impossible because one would have to name a later entry. A series is refused because its
        // name stands for several widgets.
        if (!widget.within.empty() && (!outer || outer->count > 0)) {
            error = where + " widget '" + widget.name + "': 'within' names a single widget given before it";
            return false;
        }
        panel.widgets.push_back(std::move(widget));
    }
    return true;
}

} // namespace

// Kind and name must both match: a handler declared for touch does not bind a click of the same
// name.
bool DeclaredPanel::binds(std::string_view kind, std::string_view name) const {
    return std::any_of(
        handlers.begin(), handlers.end(), [&](const DeclaredHandler& h) { return h.kind == kind && h.name == name; });
}

const DeclaredWidget* DeclaredPanel::widget(std::string_view name) const {
    for (const DeclaredWidget& w : widgets)
        if (w.name == name) return &w;
    return nullptr;
}

// Looks for the bare key, which belongs to a panel given without a folder.
const DeclaredPanel* NamesManifest::panel(std::string_view cls) const {
    auto it = panels.find(cls);
    return it == panels.end() ? nullptr : &it->second;
}

// Goes from the deepest folder outwards. For class "Chat" and path "Room/Sub/A.csb" it tries
// "Room/Sub/Chat", then "Room/Chat", and last the plain "Chat".
const DeclaredPanel* NamesManifest::panel(std::string_view cls, std::string_view layout_path) const {
    for (std::size_t end = layout_path.rfind('/'); end != std::string_view::npos;
         end = end == 0 ? std::string_view::npos : layout_path.rfind('/', end - 1)) {
        auto it = panels.find(std::string(layout_path.substr(0, end + 1)) + std::string(cls));
        if (it != panels.end()) return &it->second;
    }
    return panel(cls);
}

// `error` must come in empty, because the check of `logging` takes any text in it as a message
// already set.
std::optional<NamesManifest> read_names_manifest(const std::string& json, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (!members_are(doc, {"format", "version", "logging", "panels"}, {}, "manifest", error)) return std::nullopt;
    if (!doc["format"].IsString() || std::string_view(doc["format"].GetString()) != "wlqp-layout-names" ||
        !doc["version"].IsInt() || doc["version"].GetInt() != 1) {
        error = "not a wlqp-layout-names manifest of version 1";
        return std::nullopt;
    }
    NamesManifest manifest;
    const Value& logging = doc["logging"];
    if (!logging.IsObject() || !members_are(logging, {"click", "touch", "event"}, {}, "logging", error)) {
        // A value that is no object never reaches `members_are`, so no message exists yet; one
        // that `members_are` did set is kept.
        if (error.empty()) error = "'logging' is an object";
        return std::nullopt;
    }
    for (std::string_view kind : kKinds) {
        std::string name;
        if (!read_string(logging, std::string(kind).c_str(), "logging", name, error)) return std::nullopt;
        manifest.logging.emplace(std::string(kind), std::move(name));
    }
    if (!doc["panels"].IsArray()) {
        error = "'panels' is an array";
        return std::nullopt;
    }
    for (const Value& v : doc["panels"].GetArray()) {
        DeclaredPanel panel;
        if (!read_panel(v, panel, error)) return std::nullopt;
        const std::string cls = panel.cls;
        // The key is built before the panel is moved into the map, and the message below uses it
        // because `panel` may be emptied by then. One class may appear again under another folder,
        // since the keys differ.
        const std::string key = panel.folder + cls;
        if (!manifest.panels.emplace(key, std::move(panel)).second) {
            error = "panel '" + key + "' is given twice";
            return std::nullopt;
        }
    }
    return manifest;
}

} // namespace baker
