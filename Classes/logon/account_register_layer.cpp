/*
 * Reads an account and a password typed twice, has them checked locally and passes accepted ones
 * to the logon layer. on_enter finds the shade and the sliding part that ShowLayer moves, so it
 * has to run before the panel is shown.
 */
#include "logon/account_register_layer.h"

#include "engine/ui/text_field.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/logon_texts.h"
#include "logon/side_panel.h"

const ui::Handlers<AccountRegisterLayer> AccountRegisterLayer::kHandlers{
    {"OnClickSpace", &AccountRegisterLayer::OnClickSpace},
    {"OnBtnRegister", &AccountRegisterLayer::OnBtnRegister},
    {"OnEventInput", &AccountRegisterLayer::OnEventInput},
};

void AccountRegisterLayer::on_enter() {
    Panel::on_enter();
    shade_ = widget<engine::Node>("ImageBack");
    back_ = widget<engine::Node>("ImageAccountRegBack");
    logon::park_side_panel(shade_, back_);
}

void AccountRegisterLayer::OnClickSpace(Ref*) {
    ShowLayer(false);
    ui::play_effect(ui::kSoundSlideClose);
}

void AccountRegisterLayer::OnBtnRegister(Ref*) {
    ui::play_effect(ui::kSoundClick);
    std::string account = logon::field_text(widget<engine::TextField>("TextField_userid"));
    std::string password = logon::field_text(widget<engine::TextField>("TextField_password"));
    std::string confirmation = logon::field_text(widget<engine::TextField>("TextField_password_confirm"));
    // The check yields a text only when it refuses; then nothing is sent and the panel stays open.
    if (auto refusal = registration_refusal(account, password, confirmation)) {
        logon::show_message(*refusal);
        return;
    }
    // Without a scene or a logon layer the click does nothing more. The panel is not closed here:
    // the logon layer closes it once the logon finishes.
    if (g_pLogonScene && g_pLogonScene->logon_layer()) g_pLogonScene->logon_layer()->DoRegWithNoNick(account, password);
}

void AccountRegisterLayer::OnEventInput(Ref* sender, int event) { logon::echo_input(sender, event); }
