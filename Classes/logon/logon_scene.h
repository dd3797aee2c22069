#pragma once
// The first scene of the app, and the scene every forced return to logon creates again. It opens the local
// database, builds the logon panels, fetches the server configuration and then starts the logon road.
#include "engine/scene/scene.h"

namespace engine {
struct HttpResponse;
} // namespace engine
class LogonLayer;
class LoadingLayer;
class AccountLoginLayer;
class AccountRegisterLayer;
class PhoneLoginLayer;
class PhoneLoginPassLayer;
class InputDisplayerLayer;

class LogonScene final : public engine::Scene {
public:
    static engine::RefPtr<LogonScene> create();
    ~LogonScene() override;
    bool init() override;
    void on_enter_transition_did_finish() override;

    /// Fetches the configuration; the reply goes to on_http_sql.
    void HttpGetSQL();
    void on_http_sql(engine::HttpResponse* response);
    /// Replaces the running scene with a new logon scene sliding in from the right.
    void on_btn_relink_ok(int, void*);

    LogonLayer* logon_layer() const { return logon_layer_; }
    LoadingLayer* loading_layer() const { return loading_layer_; }
    AccountLoginLayer* account_layer() const { return account_layer_; }
    AccountRegisterLayer* register_layer() const { return register_layer_; }
    PhoneLoginLayer* phone_layer() const { return phone_layer_; }
    PhoneLoginPassLayer* phone_pass_layer() const { return phone_pass_layer_; }
    InputDisplayerLayer* input_displayer() const { return input_displayer_; }

private:
    LogonScene();

    LogonLayer* logon_layer_ = nullptr;
    LoadingLayer* loading_layer_ = nullptr;
    AccountLoginLayer* account_layer_ = nullptr;
    AccountRegisterLayer* register_layer_ = nullptr;
    PhoneLoginLayer* phone_layer_ = nullptr;
    PhoneLoginPassLayer* phone_pass_layer_ = nullptr;
    InputDisplayerLayer* input_displayer_ = nullptr;
};

extern LogonScene* g_pLogonScene;
