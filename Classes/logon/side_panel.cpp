#include "logon/side_panel.h"

#include "core/tools/class_tools.h"
#include "engine/ui/text_field.h"
#include "logon/logon_scene.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"

namespace logon {

void park_side_panel(engine::Node* shade, engine::Node* back) {
    engine::Size visible = engine::Director::instance().visible_size();
    if (shade) shade->set_content_size(visible);
    if (back) back->set_position_x(visible.width + back->content_size().width);
}

void echo_input(engine::Ref* sender, int event) {
    // The shared echo shows a password field masked, as the field itself does.
    ui::echo_input(g_pLogonScene ? g_pLogonScene->input_displayer() : nullptr, sender, event);
}

std::string field_text(const engine::TextField* field) { return field ? field->string_value() : std::string(); }

void show_scene_loading() {
    if (g_pLogonScene && g_pLogonScene->loading_layer()) g_pLogonScene->loading_layer()->ShowLoading(true, "", 10);
}

void show_message(const std::string& text) { class_tools::show_messagebox(text, "提示", 0); }

} // namespace logon
