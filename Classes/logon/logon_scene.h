#pragma once
// The first scene of the app, and the scene every forced return to logon creates again.
#include "engine/scene/scene.h"

class LogonLayer;
class LoadingLayer;

class LogonScene final : public engine::Scene {
public:
    static engine::RefPtr<LogonScene> create();
    ~LogonScene() override;
    bool init() override;
    void on_enter_transition_did_finish() override;

    LogonLayer* logon_layer() const { return logon_layer_; }
    LoadingLayer* loading_layer() const { return loading_layer_; }

private:
    LogonScene();
    LogonLayer* logon_layer_ = nullptr;
    LoadingLayer* loading_layer_ = nullptr;
};

extern LogonScene* g_pLogonScene;
