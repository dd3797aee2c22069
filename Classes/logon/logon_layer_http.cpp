// The HTTP logons of the logon layer: account and password checked by the API, the SMS code, the phone logon
// with that code and the WeChat logon. Each turns into a logon-server logon on success.
#include "core/data/api_get.h"
#include "core/data/api_reply.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "logon/account_login_layer.h"
#include "logon/logon_layer.h"
#include "logon/logon_scene.h"
#include "logon/phone_login_layer.h"
#include "logon/phone_login_pass_layer.h"

namespace {

constexpr const char* kUserLoginPath = "/game/userlogin?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr const char* kShortMessagePath =
    "/game/shortmessage?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kProviderLoginPath = "/login/login?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kSdkMobile = "100";
constexpr const char* kSdkWeixin = "7";

} // namespace

void LogonLayer::HttpTestUserLogin(const std::string& account, const std::string& password) {
    account_ = account;
    password_ = password;
    send_signed_get(
        this,
        kUserLoginPath,
        {{"userid", class_tools::UrlEncodeString(account)}, {"password", class_tools::md5(password)}, {"ismd5", "1"}},
        &LogonLayer::on_http_test_user_login);
}

void LogonLayer::on_http_test_user_login(engine::HttpResponse* response) {
    hide_loading();
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取登录回馈"), nullptr);
    if (!outcome.ok()) return show_reply_failure(outcome);
    if (g_pLogonScene && g_pLogonScene->account_layer()) g_pLogonScene->account_layer()->ShowLayer(false);
    start_logon("正在登录游戏...", LOGON_ACCOUNT, account_, password_);
}

void LogonLayer::HttpGetLogonCode(const std::string& phone) {
    send_signed_get(this, kShortMessagePath, {{"phone", phone}, {"type", "2"}}, &LogonLayer::on_http_logon_code);
}

void LogonLayer::on_http_logon_code(engine::HttpResponse* response) {
    hide_loading();
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取验证码回馈"), nullptr);
    if (!outcome.ok()) {
        if (g_pLogonScene && g_pLogonScene->phone_pass_layer()) g_pLogonScene->phone_pass_layer()->ShowLayer("", false);
        return show_reply_failure(outcome);
    }
    class_tools::show_messagebox("验证码发送成功", "提示", 0);
}

void LogonLayer::HttpMobileLogon(const std::string& phone, const std::string& code) {
    account_ = phone;
    password_ = code;
    send_signed_get(this,
                    kProviderLoginPath,
                    {{"token", code}, {"sdkid", kSdkMobile}, {"ext[phone]", phone}},
                    &LogonLayer::on_http_mobile_logon);
}

void LogonLayer::on_http_mobile_logon(engine::HttpResponse* response) {
    hide_loading();
    struct_reply_outcome outcome = read_api_reply(response, reply_texts_for("获取验证码登录回馈"), nullptr);
    if (!outcome.ok()) return show_reply_failure(outcome);
    if (g_pLogonScene && g_pLogonScene->phone_layer()) g_pLogonScene->phone_layer()->ShowLayer(false);
    if (g_pLogonScene && g_pLogonScene->phone_pass_layer()) g_pLogonScene->phone_pass_layer()->ShowLayer("", false);
    start_logon("正在登录游戏...", LOGON_MOBILE, account_, password_);
}

void LogonLayer::HttpWeiXinLogin(const std::string& code) {
    send_signed_get(
        this, kProviderLoginPath, {{"token", code}, {"sdkid", kSdkWeixin}}, &LogonLayer::on_http_weixin_login);
}

void LogonLayer::on_http_weixin_login(engine::HttpResponse* response) {
    hide_loading();
    std::string user_id, token;
    struct_reply_outcome outcome = read_api_reply(
        response, reply_texts_for("获取微信登录回馈"), [&](class_json_reader& resdata, class_json_reader&) {
            user_id = resdata.text("userid");
            token = resdata.text("token");
        });
    if (!outcome.ok()) return show_reply_failure(outcome);
    start_logon("正在登录游戏...", LOGON_WEIXIN, user_id, token);
}
