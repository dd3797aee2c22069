#include "account/find_pwd_layer.h"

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

namespace {
constexpr const char* kCodePath = "/game/shortmessage?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kResetPath = "/game/userresetpwd?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kTickKey = "find_pwd_code_tick";
constexpr int kWaitSeconds = 10;
constexpr size_t kMinPasswordBytes = 6;
} // namespace

const ui::Handlers<FindPwdLayer> FindPwdLayer::kHandlers{
    {"OnClickSpace", &FindPwdLayer::OnClickSpace},
    {"OnClickOK", &FindPwdLayer::OnClickOK},
    {"OnClickClose", &FindPwdLayer::OnClickClose},
    {"OnClickGetCode", &FindPwdLayer::OnClickGetCode},
    {"OnEventInput", &FindPwdLayer::OnEventInput},
};

engine::RefPtr<FindPwdLayer> FindPwdLayer::CreateSelf() { return ui::panel_from_cache<FindPwdLayer>(kLayout); }

void FindPwdLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    field_mobile_ = widget<engine::TextField>("TextFieldMobile");
    field_code_ = widget<engine::TextField>("TextFieldCode");
    field_pwd1_ = widget<engine::TextField>("TextFieldPwd1");
    field_pwd2_ = widget<engine::TextField>("TextFieldPwd2");
    button_get_code_ = widget<engine::Node>("ButtonGetCode");
    text_tick_ = widget<engine::Text>("TextTick");
    countdown_.attach(this, kTickKey, button_get_code_, text_tick_);
    ui::add_hidden_once(*this, echo_, [] { return InputDisplayerLayer::CreateSelf(); });
    ui::add_hidden_once(
        *this, loading_, [] { return LoadingLayer::CreateAsTinyMode(); }, 1);
}

std::string FindPwdLayer::text_of(engine::TextField* field) const {
    return field ? field->string_value() : std::string();
}

void FindPwdLayer::show_loading(bool show) {
    if (loading_) loading_->ShowLoading(show, "", kWaitSeconds);
}

void FindPwdLayer::OnClickGetCode(Ref*) {
    engine::log("OnClickGetCode");
    ui::play_effect(ui::kSoundButton);
    if (countdown_.request(text_of(field_mobile_), [this](const std::string& phone) { HttpGetPwdCode(phone); }))
        show_loading(true);
}

void FindPwdLayer::on_update(float) { countdown_.tick(); }

void FindPwdLayer::OnClickOK(Ref*) {
    engine::log("OnClickOK");
    ui::play_effect(ui::kSoundButton);
    std::string phone = text_of(field_mobile_);
    std::string code = text_of(field_code_);
    std::string password = text_of(field_pwd1_);
    std::string again = text_of(field_pwd2_);
    const char* refusal = !class_tools::is_phone_characters(phone) ? "手机号输入有误"
                          : code.empty()                           ? "请输入手机短信收到的验证码"
                          : password.size() < kMinPasswordBytes    ? "请输入至少6位密码"
                          : password != again                      ? "两次密码输入不一致"
                                                                   : nullptr;
    if (refusal) {
        account::show_message(refusal);
        return;
    }
    HttpChangePwd(phone, code, class_tools::md5(password));
    show_loading(true);
}

void FindPwdLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    set_visible(false);
}

void FindPwdLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    set_visible(false);
}

void FindPwdLayer::OnEventInput(Ref* sender, int event) { ui::echo_input(echo_, sender, event); }

void FindPwdLayer::HttpGetPwdCode(const std::string& phone) {
    send_signed_get(this, kCodePath, {{"phone", phone}, {"type", "1"}}, &FindPwdLayer::on_http_get_code);
}

void FindPwdLayer::HttpChangePwd(const std::string& phone, const std::string& code, const std::string& password_md5) {
    send_signed_get(this,
                    kResetPath,
                    {{"phone", phone}, {"code", code}, {"password", password_md5}},
                    &FindPwdLayer::on_http_change_pwd);
}

void FindPwdLayer::on_http_get_code(engine::HttpResponse* response) {
    show_loading(false);
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取验证码回馈"), nullptr);
    if (outcome.ok()) {
        account::show_message("验证码发送成功");
        return;
    }
    countdown_.refused(outcome);
}

void FindPwdLayer::on_http_change_pwd(engine::HttpResponse* response) {
    show_loading(false);
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取修改密码回馈"), nullptr);
    if (outcome.ok()) {
        class_tools::show_messagebox("修改密码成功，请重新用新密码登录", "提示", 0, this, &FindPwdLayer::on_success_ok);
        return;
    }
    countdown_.refused(outcome);
}

void FindPwdLayer::on_success_ok(int, void*) { ui::open_logon_scene(); }
