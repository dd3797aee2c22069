#pragma once
// The customer-service page of the more menu: the two service chats and the two player groups, each opened
// outside the app.
#include "lobby/more/help_layer_names.h"
#include "lobby/more/more_page.h"

class HelpLayer final : public lobby::MorePage<HelpLayer> {
public:
    static constexpr const char* kClassName = "HelpLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kHelpLayerNames;
    static constexpr const char* kLayout = "RoomScene/More/HelpLayer.csb";
    static const ui::Handlers<HelpLayer> kHandlers;

    void OnClickChat(Ref*);
    void OnClickQQ(Ref*);
    void OnClickPay(Ref*);
    void OnClickGroup(Ref*);
    void OnClickGroup2(Ref*);

private:
    friend class ui::Panel<HelpLayer>;
    HelpLayer() = default;
};

using HelpLayerReader = ui::Reader<HelpLayer>;
