#pragma once
// A small sound panel of the table (music and effects on or off). No screen opens it.
#include "Game207/widgets/game_set_layer_names.h"
#include "ui/panel.h"

namespace Game207 {

class GameSetLayer final : public ui::Panel<GameSetLayer> {
public:
    static constexpr const char* kClassName = "GameSetLayer";
    static constexpr const ui::PanelNames& kNames = kGameSetLayerNames;
    static constexpr const char* kLayout = "GameScene/GameSetLayer.csb";
    static const ui::Handlers<GameSetLayer> kHandlers;

    static engine::RefPtr<GameSetLayer> CreateSelf();
    /// Applies the stored volumes and ticks each box whose volume is not zero.
    void Update();

    void on_enter() override;

private:
    friend class ui::Panel<GameSetLayer>;
    GameSetLayer() = default;
    void OnClickSpace(Ref*);
    void OnEventMusic(Ref*, int event);
    void OnEventEffect(Ref*, int event);
};

using GameSetLayerReader = ui::Reader<GameSetLayer>;

} // namespace Game207
