/*
 * Declares a panel built from a layout file, with layout names tied to methods through kNames and
 * kHandlers. ShowLayer slides the panel and its shade together, and a click on the free space
 * closes them the same way.
 */
#pragma once
// The account-and-password panel. Its logon is the logon layer's: it only reads the two fields.
#include "logon/account_login_layer_names.h"
#include "ui/panel.h"

class AccountLoginLayer final : public ui::Panel<AccountLoginLayer> {
public:
    static constexpr const char* kClassName = "AccountLoginLayer";
    static constexpr const ui::PanelNames& kNames = logon::kAccountLoginLayerNames;
    static const ui::Handlers<AccountLoginLayer> kHandlers;

    static engine::RefPtr<AccountLoginLayer> CreateSelf() { return create_from_file("AccountLoginLayer.csb"); }
    void ShowLayer(bool show) { slide(back_, shade_, show); }
    void on_enter() override;

private:
    friend class ui::Panel<AccountLoginLayer>;
    AccountLoginLayer() = default;
    void OnClickSpace(Ref*) { ShowLayer(false); }
    void OnBtnLogin(Ref*);
    void OnBtnRegister(Ref*);
    void OnEventInput(Ref* sender, int event);

    // Both start null, and ShowLayer hands them to slide, so they have to be set before the panel
    // is shown.
    engine::Node* shade_ = nullptr;
    engine::Node* back_ = nullptr;
};
using AccountLoginLayerReader = ui::Reader<AccountLoginLayer>;
