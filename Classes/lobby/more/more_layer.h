#pragma once
// The lobby's more menu: the ways to the help, game list, rules and history pages, and the update entry with
// the version tip, which reacts only while an update is waiting.
#include "lobby/more/more_layer_names.h"
#include "lobby/more/more_page.h"

class MoreLayer final : public lobby::MorePage<MoreLayer> {
public:
    static constexpr const char* kClassName = "MoreLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kMoreLayerNames;
    static constexpr const char* kLayout = "RoomScene/More/MoreLayer.csb";
    static const ui::Handlers<MoreLayer> kHandlers;

    void OnClickHelp(Ref*);
    void OnClickGameList(Ref*);
    void OnClickGameRule(Ref*);
    void OnClickHis(Ref*);
    void OnClickButtonUpdate(Ref*);

    void on_enter() override;
    engine::Node* update_button() const { return button_update_; }

private:
    friend class ui::Panel<MoreLayer>;
    MoreLayer() = default;

    engine::Node* button_update_ = nullptr;
};

using MoreLayerReader = ui::Reader<MoreLayer>;
