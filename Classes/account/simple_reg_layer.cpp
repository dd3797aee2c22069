#include "account/simple_reg_layer.h"

#include "account/panel_support.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text_field.h"
#include "ui/cached_layout.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"

namespace {
constexpr const char* kModifyPath = "/game/usermodify?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kOwnEchoName = "SimpleRegEcho";
constexpr int kWaitSeconds = 10;
constexpr size_t kMinAccountBytes = 6;
constexpr size_t kMinPasswordBytes = 6;
} // namespace

const ui::Handlers<SimpleRegLayer> SimpleRegLayer::kHandlers{
    {"OnClickSpace", &SimpleRegLayer::OnClickSpace},
    {"OnClickOK", &SimpleRegLayer::OnClickOK},
    {"OnClickCancel", &SimpleRegLayer::OnClickCancel},
    {"OnClickClose", &SimpleRegLayer::OnClickClose},
    {"OnEventMan", &SimpleRegLayer::OnEventMan},
    {"OnEventWoman", &SimpleRegLayer::OnEventWoman},
    {"OnEventInput", &SimpleRegLayer::OnEventInput},
};

engine::RefPtr<SimpleRegLayer> SimpleRegLayer::CreateSelf() { return ui::panel_from_cache<SimpleRegLayer>(kLayout); }

void SimpleRegLayer::set_input_echo(InputDisplayerLayer* echo) { echo_ = engine::WeakPtr<InputDisplayerLayer>(echo); }

void SimpleRegLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    box_man_ = widget<engine::CheckBox>("CheckBoxMan");
    box_woman_ = widget<engine::CheckBox>("CheckBoxWoman");
    field_account_ = widget<engine::TextField>("TextFieldAccount");
    field_pwd_ = widget<engine::TextField>("TextFieldPwd");
    field_nick_ = widget<engine::TextField>("TextFieldNick");
}

InputDisplayerLayer* SimpleRegLayer::echo() {
    if (InputDisplayerLayer* given = echo_.get()) return given;
    if (auto* own = dynamic_cast<InputDisplayerLayer*>(child_by_name(kOwnEchoName))) return own;
    auto made = InputDisplayerLayer::CreateSelf();
    if (!made) return nullptr;
    made->set_visible(false);
    add_child(made.get(), 0, kOwnEchoName);
    return made.get();
}

std::string SimpleRegLayer::text_of(engine::TextField* field) const {
    return field ? field->string_value() : std::string();
}

void SimpleRegLayer::show_loading(bool show) {
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(show, "", kWaitSeconds);
}

void SimpleRegLayer::OnEventMan(Ref*, int event) {
    if (event == engine::CheckBox::Selected && box_woman_) box_woman_->set_selected(false);
}

void SimpleRegLayer::OnEventWoman(Ref*, int event) {
    if (event == engine::CheckBox::Selected && box_man_) box_man_->set_selected(false);
}

void SimpleRegLayer::OnClickOK(Ref*) {
    engine::log("OnClickOK");
    ui::play_effect(ui::kSoundButton);
    std::string name = text_of(field_account_);
    std::string password = text_of(field_pwd_);
    std::string nickname = text_of(field_nick_);
    const char* refusal = name.empty()                                     ? "请输入帐号"
                          : !class_tools::is_simple_characters(name)       ? "帐号只能包含字母和数字"
                          : nickname.empty()                               ? "请输入昵称"
                          : class_tools::have_special_characters(nickname) ? "昵称包含特殊字符，请重新填写"
                          : name.size() < kMinAccountBytes                 ? "帐号至少6位"
                          : password.size() < kMinPasswordBytes            ? "密码至少6位"
                                                                           : nullptr;
    if (refusal) {
        account::show_message(refusal);
        return;
    }
    int gender = box_man_ && box_man_->selected() ? 1 : 0;
    HttpChangeUserInfo(name, nickname, class_tools::md5(password), gender, 0);
    show_loading(true);
}

void SimpleRegLayer::OnClickCancel(Ref*) {
    engine::log("OnClickCancel");
    ui::play_effect(ui::kSoundButton);
    set_visible(false);
}

void SimpleRegLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    set_visible(false);
}

void SimpleRegLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    set_visible(false);
}

void SimpleRegLayer::OnEventInput(Ref* sender, int event) { ui::echo_input(echo(), sender, event); }

void SimpleRegLayer::HttpChangeUserInfo(const std::string& name, const std::string& nickname,
                                        const std::string& password_md5, int gender, int face_id) {
    send_signed_get(this,
                    kModifyPath,
                    {{"userid", class_tools::UrlEncodeString(name)},
                     {"nickname", class_tools::UrlEncodeString(nickname)},
                     {"password", password_md5},
                     {"gender", std::to_string(gender)},
                     {"faceid", std::to_string(face_id)}},
                    &SimpleRegLayer::on_http_change_user_info);
}

void SimpleRegLayer::on_http_change_user_info(engine::HttpResponse* response) {
    show_loading(false);
    int reward = 0;
    struct_reply_outcome outcome =
        read_api_reply(response, reply_texts_for("获取转正回馈"), [&](class_json_reader& data, class_json_reader&) {
            reward = data.integer("addgold");
        });
    if (!outcome.ok()) {
        show_reply_failure(outcome);
        return;
    }
    g_the_global_data.set_local_accout(text_of(field_account_), text_of(field_pwd_));
    class_tools::show_messagebox("信息修改成功，获得 " + std::to_string(reward) + " 金币，请点击确定重新登陆",
                                 "提示",
                                 0,
                                 this,
                                 &SimpleRegLayer::on_success_ok);
}

void SimpleRegLayer::on_success_ok(int, void*) { ui::open_logon_scene(); }
