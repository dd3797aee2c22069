#pragma once
// The table's back key: it leaves as the toolbar's leave button does. A component of the controller layer,
// attached while the layer is on screen.
#include <functional>

#include "engine/scene/node.h"

namespace Game207 {

class GameController final : public engine::Node {
public:
    static constexpr const char* kName = "GameController";
    /// `leave` is what the back key runs.
    static engine::RefPtr<GameController> create(std::function<void()> leave);

    bool on_back_key();
    void on_enter() override;
    void on_exit() override;

private:
    GameController() = default;
    std::function<void()> leave_;
};

} // namespace Game207
