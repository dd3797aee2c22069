#include "logon/account_login_layer.h"

#include "engine/ui/text_field.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/side_panel.h"

const ui::Handlers<AccountLoginLayer> AccountLoginLayer::kHandlers{
    {"OnClickSpace", &AccountLoginLayer::OnClickSpace},
    {"OnBtnLogin", &AccountLoginLayer::OnBtnLogin},
    {"OnBtnRegister", &AccountLoginLayer::OnBtnRegister},
    {"OnEventInput", &AccountLoginLayer::OnEventInput},
};

void AccountLoginLayer::on_enter() {
    Panel::on_enter();
    shade_ = widget<engine::Node>("ImageBack");
    back_ = widget<engine::Node>("ImageAccountLoginBack");
    logon::park_side_panel(shade_, back_);
}

void AccountLoginLayer::OnBtnLogin(Ref*) {
    ui::play_effect(ui::kSoundClick);
    std::string account = logon::field_text(widget<engine::TextField>("TextField_userid"));
    std::string password = logon::field_text(widget<engine::TextField>("TextField_password"));
    logon::show_scene_loading();
    if (g_pLogonScene && g_pLogonScene->logon_layer())
        g_pLogonScene->logon_layer()->HttpTestUserLogin(account, password);
}

void AccountLoginLayer::OnBtnRegister(Ref*) {
    ui::play_effect(ui::kSoundClick);
    // New accounts come from a phone number or WeChat; the registration panel stays closed.
    logon::show_message("请使用手机号或者微信登录");
}

void AccountLoginLayer::OnEventInput(Ref* sender, int event) { logon::echo_input(sender, event); }
