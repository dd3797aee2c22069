/*
 * Declares a side panel that inherits its sliding, cover and return behaviour from MorePage and
 * adds two click handlers, bound by name through kHandlers.
 */
#pragma once
// The more games page: the store pages of the two sibling games.
#include "lobby/more/game_list_layer_names.h"
#include "lobby/more/more_page.h"

class GameListLayer final : public lobby::MorePage<GameListLayer> {
public:
    static constexpr const char* kClassName = "GameListLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kGameListLayerNames;
    static constexpr const char* kLayout = "RoomScene/More/GameListLayer.csb";
    static const ui::Handlers<GameListLayer> kHandlers;

    void OnClickKRVMJ(Ref*);
    void OnClickYBDDZ(Ref*);

private:
    // The constructor is private; friendship lets the panel base reach it.
    friend class ui::Panel<GameListLayer>;
    GameListLayer() = default;
};

using GameListLayerReader = ui::Reader<GameListLayer>;
