#pragma once
// The logon scene's Back key: it asks whether to quit, and confirming ends the app.
#include "engine/scene/node.h"

class LogonController final : public engine::Node {
public:
    static engine::RefPtr<LogonController> create();
    void on_enter() override;
    void on_exit() override;
    /// The confirming answer of the question.
    void on_btn_ok(int, void*);

private:
    LogonController() = default;
    bool on_back_key();
};
