#pragma once
// The phone logon's first step: the number, checked here; the code panel opens over it and the logon layer asks
// the server to send the SMS code.
#include "logon/phone_login_layer_names.h"
#include "ui/panel.h"

class PhoneLoginLayer final : public ui::Panel<PhoneLoginLayer> {
public:
    static constexpr const char* kClassName = "PhoneLoginLayer";
    static constexpr const ui::PanelNames& kNames = logon::kPhoneLoginLayerNames;
    static const ui::Handlers<PhoneLoginLayer> kHandlers;

    static engine::RefPtr<PhoneLoginLayer> CreateSelf() { return create_from_file("PhoneLoginLayer.csb"); }
    void ShowLayer(bool show) { slide(back_, shade_, show); }
    void on_enter() override;

private:
    friend class ui::Panel<PhoneLoginLayer>;
    PhoneLoginLayer() = default;
    void OnClickSpace(Ref*);
    void OnBtnGetVerifyCode(Ref*);
    void OnEventInput(Ref* sender, int event);

    engine::Node* shade_ = nullptr;
    engine::Node* back_ = nullptr;
};
using PhoneLoginLayerReader = ui::Reader<PhoneLoginLayer>;
