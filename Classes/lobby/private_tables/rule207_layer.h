#pragma once
// The rules of a new private mahjong table: the host picks 4 or 8 games, the choice becomes the rule text of the
// game kind, and the table is opened in the first friend room of that kind for the chosen friends. A dialog over
// a shade; it does not slide.
#include <set>

#include "lobby/private_tables/rule207_layer_names.h"
#include "ui/panel.h"

namespace engine {
class CheckBox;
class Text;
} // namespace engine

class Rule207Layer final : public ui::Panel<Rule207Layer> {
public:
    static constexpr const char* kClassName = "Rule207Layer";
    static constexpr const ui::PanelNames& kNames = lobby::kRule207LayerNames;
    static constexpr const char* kLayout = "RoomScene/GameRule/Rule207Layer.csb";
    static const ui::Handlers<Rule207Layer> kHandlers;

    static engine::RefPtr<Rule207Layer> CreateSelf();

    /// Showing first restores the boxes from the stored rule.
    void ShowLayer(bool show);
    /// Selects the box the stored rule of `kind_id` names; an empty or unusable rule leaves the boxes.
    void Update();
    /// The cost line for the selected box.
    void UpdateHint();
    void OnClickOK(Ref*);
    void OnClickClose(Ref*);
    void OnEventJS4(Ref* sender, int event);
    void OnEventJS8(Ref* sender, int event);

    void on_enter() override;

    /// The game kind of the table to open; written by the main layer before each showing.
    int kind_id = 0;
    /// The friends to invite to it; written by the main layer before each showing.
    std::set<int> friend_ids;

private:
    friend class ui::Panel<Rule207Layer>;
    Rule207Layer() = default;
    void choose(Ref* sender);

    engine::Node* back_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::CheckBox* box_js4_ = nullptr;
    engine::CheckBox* box_js8_ = nullptr;
    engine::Text* text_hint_ = nullptr;
};

using Rule207LayerReader = ui::Reader<Rule207Layer>;
