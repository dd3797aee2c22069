/*
 * Provides a node that listens for the Back key while it is in the scene and ends the app once the
 * player confirms. on_enter and on_exit have to stay paired, because the listener captures a bare
 * this.
 */
#include "logon/logon_controller.h"

#include "core/tools/class_tools.h"
#include "engine/scene/director.h"

engine::RefPtr<LogonController> LogonController::create() {
    auto controller = engine::RefPtr<LogonController>::adopt(new LogonController);
    controller->set_name("LogonController");
    return controller;
}

void LogonController::on_enter() {
    Node::on_enter();
    engine::Director::instance().add_back_key_listener(this, [this] { return on_back_key(); });
}

void LogonController::on_exit() {
    // Removes by owner, which is why on_enter registers the listener with this.
    engine::Director::instance().remove_back_key_listeners(this);
    Node::on_exit();
}

bool LogonController::on_back_key() {
    class_tools::show_messagebox("是否确定退出游戏？", "提示", 1, this, &LogonController::on_btn_ok);
    return true;
}

void LogonController::on_btn_ok(int, void*) { engine::Director::instance().end(); }
