/*
 * Leads from the menu to its side pages and to the update panel. Each page button plays a sound
 * and passes a RoomLayer getter to open_page, which finds the layer through g_pRoomScene at the
 * tap, so no page pointer is kept here. The update entry is set up in on_enter from the global
 * data.
 */
#include "lobby/more/more_layer.h"

#include <string>

#include "core/data/global_data.h"
#include "engine/ui/text.h"
#include "lobby/more/game_list_layer.h"
#include "lobby/more/game_rule_layer.h"
#include "lobby/more/help_layer.h"
#include "lobby/more/his_layer.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "ui/panel_registry.h"

namespace {
RoomLayer* main_layer() { return g_pRoomScene ? g_pRoomScene->room_layer() : nullptr; }

/// Shows one of the menu's pages, which the main layer makes on the turn after its entry.
template <typename Page>
void open_page(Page* (RoomLayer::*page)() const) {
    // The layer is null without a room scene, and the getter may return null before the pages are
    // made; in both cases the tap opens nothing.
    RoomLayer* layer = main_layer();
    if (Page* p = layer ? (layer->*page)() : nullptr) p->ShowLayer(true);
}
} // namespace

const ui::Handlers<MoreLayer> MoreLayer::kHandlers{
    {"OnClickHelp", &MoreLayer::OnClickHelp},
    {"OnClickGameList", &MoreLayer::OnClickGameList},
    {"OnClickGameRule", &MoreLayer::OnClickGameRule},
    {"OnClickHis", &MoreLayer::OnClickHis},
    {"OnClickButtonUpdate", &MoreLayer::OnClickButtonUpdate},
};

void MoreLayer::on_enter() {
    MorePage::on_enter();
    button_update_ = widget<engine::Node>("ButtonUpdate");
    auto* tip = widget<engine::Text>("Text_tip");
    engine::Node* hint = widget<engine::Node>("Image_updatehint");
    // One reading of the flag drives the tip, the hint and the button, so the three agree.
    const bool waiting = g_the_global_data.update_available != 0;
    if (tip) {
        // With an update waiting, a latest version text of "2.0" gives "更新版本(2.0)"; otherwise the
        // app's own number is shown, so 17 gives "最新版本(17)".
        tip->set_text(waiting ? "更新版本(" + g_the_global_data.latest_version_text + ")"
                              : "最新版本(" + std::to_string(class_global_data::get_version()) + ")");
    }
    if (hint) hint->set_visible(waiting);
    // The cast gives null for a missing button as well as for a node that is no Widget, and the
    // touch setting is then left alone.
    if (auto* button = dynamic_cast<engine::Widget*>(button_update_)) button->set_touch_enabled(waiting);
}

void MoreLayer::OnClickHelp(Ref*) {
    ui::play_effect(ui::kSoundButton);
    open_page(&RoomLayer::help_layer);
}

void MoreLayer::OnClickGameList(Ref*) {
    ui::play_effect(ui::kSoundClick);
    open_page(&RoomLayer::game_list_layer);
}

void MoreLayer::OnClickGameRule(Ref*) {
    ui::play_effect(ui::kSoundClick);
    open_page(&RoomLayer::game_rule_layer);
}

void MoreLayer::OnClickHis(Ref*) {
    ui::play_effect(ui::kSoundClick);
    open_page(&RoomLayer::his_layer);
}

void MoreLayer::OnClickButtonUpdate(Ref*) {
    ui::play_effect(ui::kSoundClick);
    RoomLayer* layer = main_layer();
    if (layer) layer->update_panel().open(ui::kUpdateOptional);
}
