#pragma once
// The registration panel: an account of letters and digits and a password typed twice, checked here, then
// registered through the logon server by the logon layer.
#include "logon/account_register_layer_names.h"
#include "ui/panel.h"

class AccountRegisterLayer final : public ui::Panel<AccountRegisterLayer> {
public:
    static constexpr const char* kClassName = "AccountRegisterLayer";
    static constexpr const ui::PanelNames& kNames = logon::kAccountRegisterLayerNames;
    static const ui::Handlers<AccountRegisterLayer> kHandlers;

    static engine::RefPtr<AccountRegisterLayer> CreateSelf() { return create_from_file("AccountRegisterLayer.csb"); }
    void ShowLayer(bool show) { slide(back_, shade_, show); }
    void on_enter() override;

private:
    friend class ui::Panel<AccountRegisterLayer>;
    AccountRegisterLayer() = default;
    void OnClickSpace(Ref*);
    void OnBtnRegister(Ref*);
    void OnEventInput(Ref* sender, int event);

    engine::Node* shade_ = nullptr;
    engine::Node* back_ = nullptr;
};
using AccountRegisterLayerReader = ui::Reader<AccountRegisterLayer>;
