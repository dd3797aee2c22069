#include "lobby/rooms/normal_room_layer.h"

#include "engine/ui/check_box.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"

namespace {
constexpr int kKindMahjong = 207;
constexpr int kKindBull = 103;
constexpr int kEventSelected = 0;
constexpr int kEventUnselected = 1;

RoomLayer* main_layer() { return g_pRoomScene ? g_pRoomScene->room_layer() : nullptr; }
} // namespace

const ui::Handlers<NormalRoomLayer> NormalRoomLayer::kHandlers{
    {"OnClickReturn", &NormalRoomLayer::OnClickButtonReturn},
    {"OnEvent207", &NormalRoomLayer::OnEvent207},
    {"OnEvent103", &NormalRoomLayer::OnEvent103},
};

engine::RefPtr<NormalRoomLayer> NormalRoomLayer::CreateSelf() { return ui::panel_from_cache<NormalRoomLayer>(kLayout); }

bool NormalRoomLayer::init() {
    loading_ = ui::add_hidden(*this, LoadingLayer::CreateAsTinyMode(), 1);
    return true;
}

void NormalRoomLayer::on_enter() {
    Panel::on_enter();
    tab_207_ = widget<engine::CheckBox>("CheckBox_207");
    tab_103_ = widget<engine::CheckBox>("CheckBox_103");
}

void NormalRoomLayer::choose(int kind, int event) {
    engine::CheckBox* chosen = kind == kKindMahjong ? tab_207_ : tab_103_;
    engine::CheckBox* other = kind == kKindMahjong ? tab_103_ : tab_207_;
    if (event == kEventUnselected) {
        if (chosen) chosen->set_selected(true);
        return;
    }
    if (event != kEventSelected) return;
    if (chosen) chosen->set_selected(true);
    if (other) other->set_selected(false);
    ui::play_effect(ui::kSoundClick);
    if (RoomLayer* layer = main_layer()) layer->ShowRooms(kind, false);
}

void NormalRoomLayer::OnEvent207(Ref*, int event) { choose(kKindMahjong, event); }
void NormalRoomLayer::OnEvent103(Ref*, int event) { choose(kKindBull, event); }

void NormalRoomLayer::OnClickButtonReturn(Ref*) {
    set_visible(false);
    if (RoomLayer* layer = main_layer()) layer->ShowRooms(0, false);
    ui::play_effect(ui::kSoundButton);
}

void NormalRoomLayer::SwitchPage(int key) {
    for (auto& [k, page] : pages_)
        if (page) page->set_visible(k == key);
}
