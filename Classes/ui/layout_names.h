#pragma once
// The names a panel class shares with its layouts, declared once per class in a constexpr table: the handler
// names it binds and the widgets it looks up, each with the type the code casts it to. The panel binds and looks
// up only through its table (ui/panel.h refuses to compile anything else), and the bake checks every layout
// against all the tables (tools/layout_names writes them out for the baker). Engine-free on purpose.
#include <cstddef>
#include <span>
#include <string_view>

namespace ui {

enum class HandlerKind { Click, Touch, Event };

/// What a looked-up widget is cast to: `Node` takes any node, `Widget` any widget, `Text` a text or a text field,
/// `ScrollView` a scroll or list view, `Class` a node built by the panel class named in `cls`.
enum class WidgetKind {
    Node,
    Widget,
    Image,
    Text,
    BitmapText,
    Button,
    CheckBox,
    TextField,
    LoadingBar,
    Slider,
    ListView,
    ScrollView,
    Class,
};

struct HandlerName {
    std::string_view name;
    HandlerKind kind = HandlerKind::Click;
};

struct WidgetName {
    std::string_view name;
    WidgetKind kind = WidgetKind::Node;
    std::string_view cls = {};    // Class: the panel class the node is built as
    std::string_view within = {}; // looked up below this entry of the same table, not below the panel
    bool child = false;           // a direct child of the panel (or of `within`), not any descendant
    bool by_handler = false;      // a widget without a name: `name` is the first handler name it was given
    int count = 0;                // a series: `name` holds one "%d", which stands for 0 .. count - 1

    constexpr WidgetName in(std::string_view outer) const {
        WidgetName w = *this;
        w.within = outer;
        return w;
    }
    constexpr WidgetName direct_child() const {
        WidgetName w = *this;
        w.child = true;
        return w;
    }
    constexpr WidgetName series(int n) const {
        WidgetName w = *this;
        w.count = n;
        return w;
    }
};

constexpr HandlerName click(std::string_view name) { return {name, HandlerKind::Click}; }
constexpr HandlerName touch(std::string_view name) { return {name, HandlerKind::Touch}; }
constexpr HandlerName event(std::string_view name) { return {name, HandlerKind::Event}; }

constexpr WidgetName node(std::string_view name) { return {name, WidgetKind::Node}; }
constexpr WidgetName any_widget(std::string_view name) { return {name, WidgetKind::Widget}; }
constexpr WidgetName image(std::string_view name) { return {name, WidgetKind::Image}; }
constexpr WidgetName text(std::string_view name) { return {name, WidgetKind::Text}; }
constexpr WidgetName bitmap_text(std::string_view name) { return {name, WidgetKind::BitmapText}; }
constexpr WidgetName button(std::string_view name) { return {name, WidgetKind::Button}; }
constexpr WidgetName check_box(std::string_view name) { return {name, WidgetKind::CheckBox}; }
constexpr WidgetName text_field(std::string_view name) { return {name, WidgetKind::TextField}; }
constexpr WidgetName loading_bar(std::string_view name) { return {name, WidgetKind::LoadingBar}; }
constexpr WidgetName slider(std::string_view name) { return {name, WidgetKind::Slider}; }
constexpr WidgetName list_view(std::string_view name) { return {name, WidgetKind::ListView}; }
constexpr WidgetName scroll_view(std::string_view name) { return {name, WidgetKind::ScrollView}; }
/// The first widget whose first handler name (click, else touch, else event) is `handler`, for widgets the
/// layout leaves without a name.
constexpr WidgetName clicked_by(std::string_view handler) {
    WidgetName w{handler, WidgetKind::Widget};
    w.by_handler = true;
    return w;
}
/// A node built by the panel class `cls` (a custom class in the layout).
constexpr WidgetName panel_of(std::string_view name, std::string_view cls) { return {name, WidgetKind::Class, cls}; }

/// One panel class's names. `base` holds the names of a shared base class (the more menu's pages), which the
/// class binds and looks up as its own: none, or one table (`based_on`). `folder` ("GameScene103/") is given
/// when another feature has a class of the same name: this table then holds for the layouts below that folder.
//
// The helpers below find entries without comparing addresses with null: g++ refuses such comparisons in
// constant expressions under -fsanitize=undefined.
struct PanelNames {
    std::string_view cls;
    std::span<const HandlerName> handlers = {};
    std::span<const WidgetName> widgets = {};
    std::span<const PanelNames> base = {};
    std::string_view folder = {};
};

constexpr std::span<const PanelNames> based_on(const PanelNames& base) { return {&base, 1}; }

/// Handler names that every panel answers with a line in the log instead of a call.
inline constexpr std::string_view kLoggingClick = "onClick";
inline constexpr std::string_view kLoggingTouch = "onTouch";
inline constexpr std::string_view kLoggingEvent = "onEvent";

/// An entry found by name; `entry` is meaningful only when `found`.
template <typename Entry>
struct Found {
    bool found = false;
    const Entry* entry = nullptr;
};

/// The class's own handler of that name, its base's not included.
constexpr Found<HandlerName> own_handler(const PanelNames& names, std::string_view name) {
    for (const HandlerName& h : names.handlers)
        if (h.name == name) return {true, &h};
    return {};
}

/// The widget of that name, the base's included.
constexpr Found<WidgetName> find_widget(const PanelNames& names, std::string_view name) {
    for (const WidgetName& w : names.widgets)
        if (w.name == name) return {true, &w};
    for (const PanelNames& base : names.base)
        if (Found<WidgetName> f = find_widget(base, name); f.found) return f;
    return {};
}

/// How many widgets the series `name` holds (0 for a name that is no series of the table).
constexpr int series_length(const PanelNames& names, std::string_view name) {
    const Found<WidgetName> w = find_widget(names, name);
    return w.found ? w.entry->count : 0;
}

constexpr bool has_one_index(std::string_view name) {
    const std::size_t at = name.find("%d");
    return at != std::string_view::npos && name.find('%', at + 2) == std::string_view::npos && name.find('%') == at;
}

/// How often a handler or widget name is given in the table, its base's included.
constexpr int handler_count(const PanelNames& names, std::string_view name) {
    int n = 0;
    for (const HandlerName& h : names.handlers) n += h.name == name;
    for (const PanelNames& base : names.base) n += handler_count(base, name);
    return n;
}
constexpr int widget_count(const PanelNames& names, std::string_view name) {
    int n = 0;
    for (const WidgetName& w : names.widgets) n += w.name == name;
    for (const PanelNames& base : names.base) n += widget_count(base, name);
    return n;
}

/// The fault of `part` (the table `whole` or one of its bases), or empty.
constexpr std::string_view fault_in(const PanelNames& part, const PanelNames& whole) {
    if (part.cls.empty()) return "a table names its class";
    if (part.base.size() > 1) return "a table has at most one base";
    for (const HandlerName& h : part.handlers) {
        if (h.name.empty()) return "a handler has a name";
        if (handler_count(whole, h.name) > 1) return "a handler name is declared twice";
    }
    for (std::size_t i = 0; i < part.widgets.size(); ++i) {
        const WidgetName& w = part.widgets[i];
        if (w.name.empty()) return "a widget has a name";
        if (widget_count(whole, w.name) > 1) return "a widget name is declared twice";
        if ((w.count > 0) != has_one_index(w.name)) return "a series (and only a series) has one %d in its name";
        if (w.count < 0) return "a series counts from 0";
        if ((w.kind == WidgetKind::Class) != !w.cls.empty()) return "a Class widget (and only one) names its class";
        if (w.by_handler && (w.kind != WidgetKind::Widget || w.count > 0))
            return "a widget found by its handler is a single widget";
        // `within` names an entry of the same table, declared earlier, so that the chain ends.
        if (!w.within.empty()) {
            bool earlier = false;
            for (std::size_t j = 0; j < i; ++j)
                if (part.widgets[j].name == w.within && part.widgets[j].count == 0) earlier = true;
            if (!earlier) return "a widget is looked up within a single widget declared before it";
        }
    }
    for (const PanelNames& base : part.base)
        if (std::string_view fault = fault_in(base, whole); !fault.empty()) return fault;
    return {};
}

/// What `well_formed` finds wrong with a table, or empty.
constexpr std::string_view fault_of(const PanelNames& names) { return fault_in(names, names); }

constexpr bool well_formed(const PanelNames& names) { return fault_of(names).empty(); }

} // namespace ui
