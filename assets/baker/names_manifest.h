#pragma once
// The panel classes' names, as wlqp-layout-names writes them from the code's tables: for each class the handler
// names it binds and the widgets it looks up with the type it casts each to. One checked reader.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

struct DeclaredHandler {
    std::string name;
    std::string kind; // "click", "touch" or "event"
};

struct DeclaredWidget {
    std::string name;        // a series holds one "%d"
    std::string type;        // Node, Widget, Image, Text, BitmapText, Button, CheckBox, TextField, LoadingBar, Slider,
                             // ListView, ScrollView or Class
    std::string cls;         // Class: the panel class
    std::string within;      // looked up below this widget of the same panel
    bool child = false;      // a direct child only
    bool by_handler = false; // found by its first handler name, which `name` holds
    int count = 0;           // a series of `count` widgets
};

struct DeclaredPanel {
    std::string cls;
    std::string folder; // empty, or the layouts' folder ("GameScene103/") this class's names hold for
    std::vector<DeclaredHandler> handlers;
    std::vector<DeclaredWidget> widgets;

    bool binds(std::string_view kind, std::string_view name) const;
    const DeclaredWidget* widget(std::string_view name) const;
};

struct NamesManifest {
    std::map<std::string, DeclaredPanel, std::less<>> panels; // by folder + class
    std::map<std::string, std::string, std::less<>> logging;  // kind -> the name every panel answers with a log line

    const DeclaredPanel* panel(std::string_view cls) const;
    /// The class as the layout baked at `layout_path` builds it: the table of the deepest folder that holds the
    /// layout, else the one without a folder.
    const DeclaredPanel* panel(std::string_view cls, std::string_view layout_path) const;
};

/// Reads a manifest; nothing (with `error` naming the fault) for text that is not one.
std::optional<NamesManifest> read_names_manifest(const std::string& json, std::string& error);

} // namespace baker
