/*
 * Turns the panels' names tables into one JSON text, built by hand from strings. names_manifest
 * writes the head and then one object per panel; panel_json gathers the handlers and widgets of a
 * panel and its bases through list_names and wraps them. Text taken from the tables passes through
 * quoted, while kinds and types are fixed words. first_fault is separate and is to be called
 * first, since the writing itself checks nothing.
 */
#include "names_manifest.h"

#include <cstdio>

namespace layout_names {
namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape is six characters and a closing zero, so it fits.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// There is no default case, so a compiler can warn when a new kind is not handled here; until it
// is, it would be written as "click". The words are what the baker reads.
const char* kind_name(ui::HandlerKind kind) {
    switch (kind) {
        case ui::HandlerKind::Click:
            return "click";
        case ui::HandlerKind::Touch:
            return "touch";
        case ui::HandlerKind::Event:
            return "event";
    }
    return "click";
}

// Works like kind_name, with "Node" for a value outside the list.
const char* type_name(ui::WidgetKind kind) {
    switch (kind) {
        case ui::WidgetKind::Node:
            return "Node";
        case ui::WidgetKind::Widget:
            return "Widget";
        case ui::WidgetKind::Image:
            return "Image";
        case ui::WidgetKind::Text:
            return "Text";
        case ui::WidgetKind::BitmapText:
            return "BitmapText";
        case ui::WidgetKind::Button:
            return "Button";
        case ui::WidgetKind::CheckBox:
            return "CheckBox";
        case ui::WidgetKind::TextField:
            return "TextField";
        case ui::WidgetKind::LoadingBar:
            return "LoadingBar";
        case ui::WidgetKind::Slider:
            return "Slider";
        case ui::WidgetKind::ListView:
            return "ListView";
        case ui::WidgetKind::ScrollView:
            return "ScrollView";
        case ui::WidgetKind::Class:
            return "Class";
    }
    return "Node";
}

// The name and type are always written, the other keys only when they differ from empty, false or
// zero. A reader has to take a missing key as that default: a widget with count 0 has no "count"
// at all.
std::string widget_json(const ui::WidgetName& w) {
    std::string out = "{\"name\": " + quoted(w.name) + ", \"type\": \"" + type_name(w.kind) + "\"";
    if (!w.cls.empty()) out += ", \"class\": " + quoted(w.cls);
    if (!w.within.empty()) out += ", \"within\": " + quoted(w.within);
    if (w.child) out += ", \"child\": true";
    if (w.count > 0) out += ", \"count\": " + std::to_string(w.count);
    if (w.by_handler) out += ", \"by_handler\": true";
    return out + "}";
}

/// The names of `names` and then of its base.
void list_names(const ui::PanelNames& names, std::string& handlers, std::string& widgets) {
    // Both strings are shared by the whole recursion, so a comma is needed whenever something is
    // already there, whichever class wrote it.
    for (const ui::HandlerName& h : names.handlers) {
        if (!handlers.empty()) handlers += ",\n    ";
        handlers += "{\"name\": " + quoted(h.name) + ", \"kind\": \"" + kind_name(h.kind) + "\"}";
    }
    for (const ui::WidgetName& w : names.widgets) {
        if (!widgets.empty()) widgets += ",\n    ";
        widgets += widget_json(w);
    }
    // Goes up through the bases, which ends at a class without one. A name found in both a class
    // and its base is listed twice.
    for (const ui::PanelNames& base : names.base) list_names(base, handlers, widgets);
}

std::string panel_json(const ui::PanelNames& panel) {
    std::string handlers, widgets;
    list_names(panel, handlers, widgets);
    const auto list = [](const std::string& items) {
        return items.empty() ? std::string("[]") : "[\n    " + items + "]";
    };
    const std::string folder = panel.folder.empty() ? "" : ", \"folder\": " + quoted(panel.folder);
    return "{\"class\": " + quoted(panel.cls) + folder + ",\n   \"handlers\": " + list(handlers) +
           ",\n   \"widgets\": " + list(widgets) + "}";
}

} // namespace

std::string names_manifest(std::span<const ui::PanelNames* const> panels) {
    std::string out =
        "{\"format\": \"wlqp-layout-names\", \"version\": 1,\n \"logging\": {\"click\": " + quoted(ui::kLoggingClick) +
        ", \"touch\": " + quoted(ui::kLoggingTouch) + ", \"event\": " + quoted(ui::kLoggingEvent) +
        "},\n \"panels\": [";
    // Every pointer is followed without a check, so none may be null. The panels keep the order of
    // the span.
    for (size_t i = 0; i < panels.size(); ++i) out += (i ? ",\n  " : "\n  ") + panel_json(*panels[i]);
    return out + "]}\n";
}

// Stops at the first bad table and puts its class before the fault. An empty string means that all
// are well formed, as it does for an empty span.
std::string first_fault(std::span<const ui::PanelNames* const> panels) {
    for (const ui::PanelNames* panel : panels) {
        const std::string_view fault = ui::fault_of(*panel);
        if (!fault.empty()) return std::string(panel->cls) + ": " + std::string(fault);
    }
    return {};
}

} // namespace layout_names
