#include "account/switch_user_layer.h"

#include "account/find_pwd_layer.h"
#include "account/find_pwd_type_node.h"
#include "account/panel_support.h"
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "engine/ui/text_field.h"
#include "ui/cached_layout.h"
#include "ui/hidden_child.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"

namespace {
constexpr const char* kTestLogonPath = "/game/userlogin?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr int kWaitSeconds = 10;
// A password value this long is already a digest and travels unchanged.
constexpr size_t kDigestLength = 32;
} // namespace

const ui::Handlers<SwitchUserLayer> SwitchUserLayer::kHandlers{
    {"OnClickSpace", &SwitchUserLayer::OnClickSpace},
    {"OnClickOK", &SwitchUserLayer::OnClickOK},
    {"OnClickClose", &SwitchUserLayer::OnClickClose},
    {"OnClickFindPwd", &SwitchUserLayer::OnClickFindPwd},
    {"OnClickMobile", &SwitchUserLayer::OnClickButtonMobile},
    {"OnClickQQ", &SwitchUserLayer::OnClickButtonQQ},
    {"OnClickCloseType", &SwitchUserLayer::OnClickCloseType},
    {"OnEventInput", &SwitchUserLayer::OnEventInput},
};

engine::RefPtr<SwitchUserLayer> SwitchUserLayer::CreateSelf() {
    FindPwdTypeNode::RegSelf();
    return ui::panel_from_cache<SwitchUserLayer>(kLayout);
}

engine::RefPtr<SwitchUserLayer> SwitchUserLayer::CreateSelfFromFile() {
    FindPwdTypeNode::RegSelf();
    return create_from_file(kLayout);
}

void SwitchUserLayer::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack"))
        back->set_content_size(engine::Director::instance().visible_size());
    field_account_ = widget<engine::TextField>("TextFieldAccount");
    field_pwd_ = widget<engine::TextField>("TextFieldPwd");
    button_find_pwd_ = widget<engine::Node>("ButtonFindPwd");
    type_node_ = widget<engine::Node>("FindTypeNode");
    if (button_find_pwd_ && g_the_global_data.get_business_version() < class_global_data::get_version())
        button_find_pwd_->set_visible(false);
    if (type_node_) type_node_->set_visible(false);
    std::string remembered, remembered_password;
    g_the_global_data.get_local_accout(remembered, remembered_password);
    if (field_account_) field_account_->set_string(remembered);
    if (field_pwd_) field_pwd_->set_string("");
    ui::add_hidden_once(*this, find_pwd_, [] { return FindPwdLayer::CreateSelf(); });
    ui::add_hidden_once(*this, echo_, [] { return InputDisplayerLayer::CreateSelf(); });
    ui::add_hidden_once(
        *this, loading_, [] { return LoadingLayer::CreateAsTinyMode(); }, 1);
}

std::string SwitchUserLayer::account() const { return field_account_ ? field_account_->string_value() : std::string(); }

std::string SwitchUserLayer::password() const {
    std::string typed = field_pwd_ ? field_pwd_->string_value() : std::string();
    return typed.empty() ? g_the_global_data.user_data.password_md5 : typed;
}

void SwitchUserLayer::OnClickOK(Ref*) {
    engine::log("OnClickOK");
    ui::play_effect(ui::kSoundButton);
    HttpTestUserLogin(account(), password());
    if (loading_) loading_->ShowLoading(true, "", kWaitSeconds);
}

void SwitchUserLayer::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    set_visible(false);
}

void SwitchUserLayer::OnClickSpace(Ref*) {
    engine::log("OnClickSpace");
    set_visible(false);
}

void SwitchUserLayer::OnClickFindPwd(Ref*) {
    engine::log("OnClickFindPwd");
    ui::play_effect(ui::kSoundButton);
    if (type_node_) type_node_->set_visible(true);
}

void SwitchUserLayer::OnClickButtonMobile(Ref*) {
    engine::log("OnClickMobile");
    ui::play_effect(ui::kSoundButton);
    if (find_pwd_) find_pwd_->set_visible(true);
}

void SwitchUserLayer::OnClickButtonQQ(Ref*) {
    engine::log("OnClickQQ");
    ui::play_effect(ui::kSoundButton);
    class_tools::open_url(g_the_global_data.get_feedback_address());
}

void SwitchUserLayer::OnClickCloseType(Ref*) {
    engine::log("OnClickCloseType");
    if (type_node_) type_node_->set_visible(false);
}

void SwitchUserLayer::OnEventInput(Ref* sender, int event) { ui::echo_input(echo_, sender, event); }

void SwitchUserLayer::HttpTestUserLogin(const std::string& name, const std::string& typed) {
    std::string digest = typed.size() < kDigestLength ? class_tools::md5(typed) : typed;
    send_signed_get(this,
                    kTestLogonPath,
                    {{"userid", class_tools::UrlEncodeString(name)}, {"password", digest}, {"ismd5", "1"}},
                    &SwitchUserLayer::on_http_test_user_login);
}

void SwitchUserLayer::on_http_test_user_login(engine::HttpResponse* response) {
    if (loading_) loading_->ShowLoading(false, "", kWaitSeconds);
    int numid = 0;
    struct_reply_outcome outcome =
        read_api_reply(response, reply_texts_for("获取登录回馈"), [&](class_json_reader& data, class_json_reader&) {
            numid = data.integer("numid");
            if (numid <= 0) data.fail();
        });
    if (!outcome.ok()) {
        show_reply_failure(outcome);
        return;
    }
    if (!account::switch_to_account({numid, account(), password()})) return;
    ui::open_logon_scene();
}

void SwitchUserLayer::on_success_ok(int, void*) { ui::open_lobby_scene(); }
