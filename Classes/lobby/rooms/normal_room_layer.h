#pragma once
// The header over a game's room list in the gold plaza: the tabs of the two games and the way back to the game
// icons. Shown by the room list when a game icon is tapped; the lobby's back key closes it.
#include <map>

#include "lobby/rooms/normal_room_layer_names.h"
#include "ui/panel.h"

namespace engine {
class CheckBox;
} // namespace engine
class LoadingLayer;

class NormalRoomLayer final : public ui::Panel<NormalRoomLayer> {
public:
    static constexpr const char* kClassName = "NormalRoomLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kNormalRoomLayerNames;
    static constexpr const char* kLayout = "RoomScene/NormalRoomLayer.csb";
    static const ui::Handlers<NormalRoomLayer> kHandlers;

    static engine::RefPtr<NormalRoomLayer> CreateSelf();

    /// Event 0 (selected) shows that game's rooms; event 1 (a tap on the selected tab) keeps it selected.
    void OnEvent207(Ref* sender, int event);
    void OnEvent103(Ref* sender, int event);
    /// Hides the panel and shows the game icons again.
    void OnClickButtonReturn(Ref* sender);

    void Update() {}
    void AddPage(int, engine::Node*) {}
    void SwitchPage(int key);
    void on_enter() override;

private:
    friend class ui::Panel<NormalRoomLayer>;
    NormalRoomLayer() = default;
    bool init() override;
    void choose(int kind, int event);

    engine::CheckBox* tab_207_ = nullptr;
    engine::CheckBox* tab_103_ = nullptr;
    LoadingLayer* loading_ = nullptr;
    std::map<int, engine::Node*> pages_;
};

using NormalRoomLayerReader = ui::Reader<NormalRoomLayer>;
