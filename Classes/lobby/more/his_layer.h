#pragma once
// The history page of the more menu: the local page "html/his.html", loaded afresh each time it is shown.
#include "lobby/more/his_layer_names.h"
#include "lobby/more/more_page.h"

class HisLayer final : public lobby::MorePage<HisLayer> {
public:
    static constexpr const char* kClassName = "HisLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kHisLayerNames;
    static constexpr const char* kLayout = "RoomScene/More/HisLayer.csb";
    static constexpr const char* kPage = "html/his.html";
    static const ui::Handlers<HisLayer> kHandlers;

    void ShowLayer(bool show) override;
    void on_enter() override;

private:
    friend class ui::Panel<HisLayer>;
    HisLayer() = default;
};

using HisLayerReader = ui::Reader<HisLayer>;
