#include "logon/phone_login_pass_layer.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/logon_texts.h"
#include "logon/side_panel.h"

namespace {
constexpr const char* kCountdownKey = "countdown";
} // namespace

const ui::Handlers<PhoneLoginPassLayer> PhoneLoginPassLayer::kHandlers{
    {"OnClickSpace", &PhoneLoginPassLayer::OnClickSpace},
    {"OnBtnFBack", &PhoneLoginPassLayer::OnBtnFBack},
    {"OnBtnReSend", &PhoneLoginPassLayer::OnBtnReSend},
    {"OnBtnOK", &PhoneLoginPassLayer::OnBtnOK},
    {"OnEventInput", &PhoneLoginPassLayer::OnEventInput},
};

void PhoneLoginPassLayer::on_enter() {
    Panel::on_enter();
    shade_ = widget<engine::Node>("ImageBack");
    back_ = widget<engine::Node>("ImageLoginPassBack");
    text_phone_ = widget<engine::Text>("Text_phonenumber");
    text_time_ = widget<engine::Text>("Text_time");
    button_resend_ = widget<engine::Button>("Button_ReSend");
    if (button_resend_) button_resend_->set_enabled(false);
    logon::park_side_panel(shade_, back_);
}

void PhoneLoginPassLayer::ShowLayer(const std::string& phone, bool show) {
    if (show) {
        set_visible(true);
        if (text_phone_) text_phone_->set_text(phone);
        start_countdown();
    }
    slide(back_, shade_, show);
}

void PhoneLoginPassLayer::start_countdown() {
    if (text_time_) text_time_->set_text(countdown_text(countdown_start_));
    schedule([this](float dt) { on_countdown_tick(dt); }, 1.0f, kCountdownKey);
}

void PhoneLoginPassLayer::on_countdown_tick(float) {
    int left = (text_time_ ? countdown_seconds(text_time_->text()) : 0) - 1;
    if (text_time_) text_time_->set_text(countdown_text(left > 0 ? left : 0));
    if (left <= 0) {
        if (button_resend_) button_resend_->set_enabled(true);
        unschedule(kCountdownKey);
    }
}

void PhoneLoginPassLayer::OnBtnReSend(Ref*) {
    ui::play_effect(ui::kSoundClick);
    if (button_resend_) button_resend_->set_enabled(false);
    start_countdown();
    std::string phone = text_phone_ ? text_phone_->text() : std::string();
    if (g_pLogonScene && g_pLogonScene->logon_layer()) g_pLogonScene->logon_layer()->HttpGetLogonCode(phone);
}

void PhoneLoginPassLayer::OnBtnOK(Ref*) {
    ui::play_effect(ui::kSoundClick);
    std::string code = logon::field_text(widget<engine::TextField>("TextField_verifycode"));
    std::string phone = text_phone_ ? text_phone_->text() : std::string();
    if (auto refusal = verify_code_refusal(code)) {
        logon::show_message(*refusal);
        return;
    }
    if (g_pLogonScene && g_pLogonScene->logon_layer()) g_pLogonScene->logon_layer()->HttpMobileLogon(phone, code);
    logon::show_scene_loading();
}

void PhoneLoginPassLayer::OnBtnFBack(Ref*) {
    ShowLayer("", false);
    ui::play_effect(ui::kSoundSlideClose);
}

void PhoneLoginPassLayer::OnEventInput(Ref* sender, int event) { logon::echo_input(sender, event); }
