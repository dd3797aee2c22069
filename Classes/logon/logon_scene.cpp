#include "logon/logon_scene.h"

#include "core/channel/face_manager.h"
#include "core/clients/deployment_cipher.h"
#include "core/data/api_reply.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "engine/net/http_client.h"
#include "logon/account_login_layer.h"
#include "logon/account_register_layer.h"
#include "logon/config_reply.h"
#include "logon/logon_layer.h"
#include "logon/phone_login_layer.h"
#include "logon/phone_login_pass_layer.h"
#include "ui/hidden_child.h"
#include "ui/input_displayer_layer.h"
#include "ui/loading_layer.h"

LogonScene* g_pLogonScene = nullptr;

namespace {
// Above the logon layer and its panels; the echo stays above the overlay.
constexpr int kLoadingZ = 10;
constexpr int kEchoZ = 11;
constexpr float kSlideSeconds = 0.4f;
} // namespace

engine::RefPtr<LogonScene> LogonScene::create() {
    auto scene = engine::RefPtr<LogonScene>::adopt(new LogonScene);
    return scene->init() ? scene : nullptr;
}

LogonScene::LogonScene() { g_pLogonScene = this; }

LogonScene::~LogonScene() {
    if (g_pLogonScene == this) g_pLogonScene = nullptr;
}

bool LogonScene::init() {
    if (!Scene::init()) return false;
    set_name("LogonScene");
    g_the_global_data.start_tick = class_tools::get_current_time();
    if (!install_deployment_cipher()) engine::log("the deployment's cipher maps are not permutations");
    g_the_global_data.init();
    g_the_face_manager.init();
    auto layer = LogonLayer::create_from_file("LogonLayer.csb");
    if (layer) {
        add_child(layer.get());
        logon_layer_ = layer.get();
    }
    loading_layer_ = ui::add_hidden(*this, LoadingLayer::CreateLayer(0), kLoadingZ);
    account_layer_ = ui::add_hidden(*this, AccountLoginLayer::CreateSelf(), 0);
    register_layer_ = ui::add_hidden(*this, AccountRegisterLayer::CreateSelf(), 0);
    phone_layer_ = ui::add_hidden(*this, PhoneLoginLayer::CreateSelf(), 0);
    phone_pass_layer_ = ui::add_hidden(*this, PhoneLoginPassLayer::CreateSelf(), 0);
    input_displayer_ = ui::add_hidden(*this, InputDisplayerLayer::CreateSelf(), kEchoZ);
    return true;
}

void LogonScene::on_enter_transition_did_finish() {
    Scene::on_enter_transition_did_finish();
    engine::log("LogonScene cost=%ld",
                static_cast<long>(class_tools::get_current_time() - g_the_global_data.start_tick));
    g_the_global_data.set_curr_scene(kSceneLogon);
    HttpGetSQL();
}

void LogonScene::HttpGetSQL() {
    engine::HttpRequest request;
    request.url = g_the_global_data.make_url2(g_the_global_data.config_url_template);
    request.method = engine::HttpMethod::Get;
    request.on_response = [scene = engine::RefPtr<LogonScene>(this)](engine::HttpResponse* response) {
        scene->on_http_sql(response);
    };
    engine::log("HttpGetSQL %s", request.url.c_str());
    engine::HttpClient::getInstance().send(std::move(request));
}

void LogonScene::on_http_sql(engine::HttpResponse* response) {
    // A scene that was replaced while the fetch was pending starts no logon.
    if (g_pLogonScene != this) return;
    std::optional<struct_http_reply> reply = http_reply_of(response);
    struct_config_outcome outcome = read_config_reply(reply ? &*reply : nullptr);
    apply_config_outcome(outcome);
    if (!outcome.reply.ok()) {
        engine::log("config: %s", outcome.reply.report.c_str());
        class_tools::show_messagebox(outcome.reply.report, "提示", 0);
        if (outcome.halts_logon()) return;
    }
    if (logon_layer_) logon_layer_->OnClickButtonStart(nullptr);
}

void LogonScene::on_btn_relink_ok(int, void*) {
    engine::Director::instance().replace_scene(LogonScene::create(),
                                               {engine::TransitionKind::SlideFromRight, kSlideSeconds});
}
