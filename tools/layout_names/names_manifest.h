#pragma once
// The panel classes' names tables as the JSON manifest the baker checks layouts against:
//   {"format": "wlqp-layout-names", "version": 1,
//    "logging": {"click": "onClick", "touch": "onTouch", "event": "onEvent"},
//    "panels": [{"class": "LogonLayer",
//                "handlers": [{"name": "OnClickJump", "kind": "click"}],
//                "widgets": [{"name": "TextLoad", "type": "Text", "within": "LoadingBarLoad"}]}]}
// A widget may also carry "class" (type Class), "child": true, "count": N (a series) and "by_handler": true. A
// class's base names follow its own, so that each panel lists everything it binds and looks up.
#include <span>
#include <string>
#include <string_view>

#include "ui/layout_names.h"

namespace layout_names {

std::string names_manifest(std::span<const ui::PanelNames* const> panels);

/// The first table that is not well formed, as "Class: fault", or empty.
std::string first_fault(std::span<const ui::PanelNames* const> panels);

} // namespace layout_names
