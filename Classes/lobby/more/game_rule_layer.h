#pragma once
// The rules page: two game buttons, each showing that game's local rules page; the back action returns from the
// rules to the two buttons before the page slides out.
#include "lobby/more/game_rule_layer_names.h"
#include "lobby/more/more_page.h"

class GameRuleLayer final : public lobby::MorePage<GameRuleLayer> {
public:
    static constexpr const char* kClassName = "GameRuleLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kGameRuleLayerNames;
    static constexpr const char* kLayout = "RoomScene/More/GameRuleLayer.csb";
    static constexpr const char* kMahjongRules = "html/207.html";
    static constexpr const char* kBullRules = "html/103.html";
    static const ui::Handlers<GameRuleLayer> kHandlers;

    void OnClickWLMJ(Ref*);
    void OnClickNiuNiu(Ref*);

    void on_enter() override;

protected:
    bool StepBack() override;

private:
    friend class ui::Panel<GameRuleLayer>;
    GameRuleLayer() = default;
    void show_rules(const char* path);
    void show_buttons(bool show);

    engine::Node* button_mahjong_ = nullptr;
    engine::Node* button_bull_ = nullptr;
};

using GameRuleLayerReader = ui::Reader<GameRuleLayer>;
