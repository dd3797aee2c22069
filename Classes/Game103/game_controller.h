#pragma once
// The bull table's back key: it asks the controller to leave, as the toolbar's exit button does. A component of
// the controller layer, attached while the layer is on screen.
#include <functional>

#include "engine/scene/node.h"

namespace Game103 {

class GameController final : public engine::Node {
public:
    static constexpr const char* kName = "GameController";
    /// `leave` is what the back key runs.
    static engine::RefPtr<GameController> create(std::function<void()> leave);
    bool on_back_key();
    /// Would end the application; nothing calls it.
    void on_btn_ok(int, void*) {}
    void on_enter() override;
    void on_exit() override;

private:
    GameController() = default;
    std::function<void()> leave_;
};

} // namespace Game103
