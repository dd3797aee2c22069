#include "logon/logon_scene.h"

#include "core/data/global_data.h"
#include "logon/logon_layer.h"
#include "ui/loading_layer.h"

LogonScene* g_pLogonScene = nullptr;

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
    auto layer = LogonLayer::create_from_file("LogonLayer.csb");
    if (layer) {
        add_child(layer.get());
        logon_layer_ = layer.get();
    }
    auto loading = LoadingLayer::CreateLayer(0);
    if (loading) {
        loading->set_visible(false);
        add_child(loading.get(), 10);
        loading_layer_ = loading.get();
    }
    return true;
}

void LogonScene::on_enter_transition_did_finish() {
    Scene::on_enter_transition_did_finish();
    g_the_global_data.set_curr_scene(1);
    if (logon_layer_) logon_layer_->OnClickButtonStart(nullptr);
}
