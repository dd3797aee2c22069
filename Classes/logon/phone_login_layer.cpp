#include "logon/phone_login_layer.h"

#include "engine/ui/text_field.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/logon_texts.h"
#include "logon/phone_login_pass_layer.h"
#include "logon/side_panel.h"

const ui::Handlers<PhoneLoginLayer> PhoneLoginLayer::kHandlers{
    {"OnClickSpace", &PhoneLoginLayer::OnClickSpace},
    {"OnBtnGetVerifyCode", &PhoneLoginLayer::OnBtnGetVerifyCode},
    {"OnEventInput", &PhoneLoginLayer::OnEventInput},
};

void PhoneLoginLayer::on_enter() {
    Panel::on_enter();
    shade_ = widget<engine::Node>("ImageBack");
    back_ = widget<engine::Node>("ImageLoginBack");
    logon::park_side_panel(shade_, back_);
}

void PhoneLoginLayer::OnClickSpace(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}

void PhoneLoginLayer::OnBtnGetVerifyCode(Ref*) {
    ui::play_effect(ui::kSoundClick);
    std::string phone = logon::field_text(widget<engine::TextField>("TextField_inputphone"));
    if (auto refusal = phone_number_refusal(phone)) {
        logon::show_message(*refusal);
        return;
    }
    if (!g_pLogonScene) return;
    if (g_pLogonScene->phone_pass_layer()) g_pLogonScene->phone_pass_layer()->ShowLayer(phone, true);
    if (g_pLogonScene->logon_layer()) g_pLogonScene->logon_layer()->HttpGetLogonCode(phone);
}

void PhoneLoginLayer::OnEventInput(Ref* sender, int event) { logon::echo_input(sender, event); }
