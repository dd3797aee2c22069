#include "account/bind_mobile_layer.h"

#include "account/panel_support.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

namespace {
constexpr const char* kCodePath = "/game/shortmessage?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kBindPath = "/game/phonebinding?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kTickKey = "bind_code_tick";
constexpr int kWaitSeconds = 10;
constexpr int kToastSeconds = 5;
// The number belongs to another account: the reply's message asks whether to switch to it.
} // namespace

const ui::Handlers<BindMobileLayer> BindMobileLayer::kHandlers{
    {"OnClickSpace", &BindMobileLayer::OnClickSpace},
    {"OnClickOK", &BindMobileLayer::OnClickOK},
    {"OnClickClose", &BindMobileLayer::OnClickClose},
    {"OnClickGetCode", &BindMobileLayer::OnClickGetCode},
    {"OnEventInput", &BindMobileLayer::OnEventInput},
};

engine::RefPtr<BindMobileLayer> BindMobileLayer::CreateSelf() { return ui::panel_from_cache<BindMobileLayer>(kLayout); }

void BindMobileLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    field_mobile_ = widget<engine::TextField>("TextFieldMobile");
    field_code_ = widget<engine::TextField>("TextFieldCode");
    button_get_code_ = widget<engine::Node>("ButtonGetCode");
    text_tick_ = widget<engine::Text>("TextTick");
    countdown_.attach(this, kTickKey, button_get_code_, text_tick_);
    ui::add_hidden_once(*this, echo_, [] { return InputDisplayerLayer::CreateSelf(); });
}

std::string BindMobileLayer::phone() const { return field_mobile_ ? field_mobile_->string_value() : std::string(); }
std::string BindMobileLayer::code() const { return field_code_ ? field_code_->string_value() : std::string(); }

void BindMobileLayer::show_loading(bool show) {
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(show, "", kWaitSeconds);
}

void BindMobileLayer::OnClickGetCode(Ref*) {
    engine::log("OnClickGetCode");
    ui::play_effect(ui::kSoundButton);
    if (countdown_.request(phone(), [this](const std::string& number) { HttpGetBindCode(number); })) show_loading(true);
}

void BindMobileLayer::on_update(float) { countdown_.tick(); }

void BindMobileLayer::OnClickOK(Ref*) {
    engine::log("OnClickOK");
    ui::play_effect(ui::kSoundButton);
    std::string number = phone();
    std::string sms_code = code();
    if (!class_tools::is_phone_characters(number)) {
        account::show_message("手机号输入有误");
        return;
    }
    if (sms_code.empty()) {
        account::show_message("请输入手机短信收到的验证码");
        return;
    }
    HttpBindMobile(number, sms_code);
    show_loading(true);
}

void BindMobileLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    set_visible(false);
}

void BindMobileLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    set_visible(false);
}

void BindMobileLayer::OnEventInput(Ref* sender, int event) { ui::echo_input(echo_, sender, event); }

void BindMobileLayer::HttpGetBindCode(const std::string& number) {
    send_signed_get(this, kCodePath, {{"phone", number}, {"type", "0"}}, &BindMobileLayer::on_http_get_code);
}

void BindMobileLayer::HttpBindMobile(const std::string& number, const std::string& sms_code) {
    send_signed_get(this, kBindPath, {{"phone", number}, {"code", sms_code}}, &BindMobileLayer::on_http_bind_mobile);
}

void BindMobileLayer::HttpBindMobileForce(const std::string& number, const std::string& sms_code) {
    send_signed_get(this,
                    kBindPath,
                    {{"phone", number}, {"code", sms_code}, {"change", "1"}},
                    &BindMobileLayer::on_http_bind_mobile_force);
}

void BindMobileLayer::on_http_get_code(engine::HttpResponse* response) {
    show_loading(false);
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取验证码回馈"), nullptr);
    if (outcome.ok()) {
        if (ToastLayer* toast = ui::lobby_toast(this))
            toast->ShowMsg("验证码已经发送至手机", kToastSeconds, {255, 255, 255});
        return;
    }
    // This reply's refusal has no space before the error text.
    if (outcome.failure == reply_failure::refused)
        outcome.report =
            outcome.resmsg + "(" + std::to_string(outcome.rescode) + ")" + (response ? response->error : "");
    countdown_.refused(outcome);
}

void BindMobileLayer::offer_forced_binding(const std::string& message) {
    class_tools::show_messagebox(message, "提示", 1, this, &BindMobileLayer::on_switch_user);
}

void BindMobileLayer::on_http_bind_mobile(engine::HttpResponse* response) {
    show_loading(false);
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取手机绑定回馈"), nullptr);
    if (outcome.ok()) {
        class_tools::show_messagebox(
            "手机绑定成功，点击确定重新登录", "提示", 0, this, &BindMobileLayer::on_success_ok);
        return;
    }
    countdown_.end_at_next_tick();
    if (outcome.failure == reply_failure::refused && outcome.rescode == account::kBoundElsewhere) {
        offer_forced_binding(outcome.resmsg);
        return;
    }
    show_reply_failure(outcome);
}

void BindMobileLayer::on_switch_user(int, void*) {
    HttpBindMobileForce(phone(), code());
    show_loading(true);
}

void BindMobileLayer::on_http_bind_mobile_force(engine::HttpResponse* response) {
    show_loading(false);
    account::finish_forced_binding(
        response, "获取手机强制绑定回馈", "手机绑定成功，请重新登录", [this](const std::string& message) {
            offer_forced_binding(message);
        });
}

void BindMobileLayer::on_success_ok(int, void*) { ui::open_logon_scene(); }
