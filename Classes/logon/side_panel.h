#pragma once
// What the four logon panels share: a full-screen shade ("ImageBack") under a paper panel that slides in from
// the right edge, and text fields echoed by the logon scene's input echo.
#include "ui/panel.h"

namespace engine {
class TextField;
} // namespace engine

namespace logon {

/// Sizes the shade to the visible area and parks the sliding panel just outside the right edge.
void park_side_panel(engine::Node* shade, engine::Node* back);

/// The text fields' IME events (attached, detached, inserted, deleted), told to the logon scene's echo.
void echo_input(engine::Ref* sender, int event);

/// The text of a text field, as typed; empty when there is none.
std::string field_text(const engine::TextField* field);

/// The logon scene's loading overlay, shown for a request that the logon layer carries out.
void show_scene_loading();

/// The message box the panels use: title "提示", one button, no answer.
void show_message(const std::string& text);

} // namespace logon
