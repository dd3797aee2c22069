/*
 * Ties the back key to a callback while the node is on stage; the node itself is the listener's
 * owner key, so leaving removes exactly what entering added.
 */
#include "Game103/game_controller.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace Game103 {

engine::RefPtr<GameController> GameController::create(std::function<void()> leave) {
    auto controller = engine::RefPtr<GameController>::adopt(new GameController);
    controller->set_name(kName);
    controller->leave_ = std::move(leave);
    return controller;
}

void GameController::on_enter() {
    Node::on_enter();
    engine::Director::instance().add_back_key_listener(this, [this] { return on_back_key(); });
}

void GameController::on_exit() {
    engine::Director::instance().remove_back_key_listeners(this);
    Node::on_exit();
}

bool GameController::on_back_key() {
    engine::log("GameController::onKeyReleased");
    // An empty std::function throws when called, hence the test.
    if (leave_) leave_();
    return true;
}

} // namespace Game103
