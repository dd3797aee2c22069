#pragma once
// The bull table's scene: the controller layer's layout with the toolbar over it. There is at most one;
// `g_pGameScene` points to it while it lives.
#include "engine/scene/scene.h"

namespace Game103 {

class GameLayer;
class ToolbarLayer;

class GameScene final : public engine::Scene {
public:
    /// The new scene, or null when its initialisation fails.
    static engine::RefPtr<GameScene> create();
    ~GameScene() override;
    bool init() override;
    void on_enter() override;
    void on_enter_transition_did_finish() override;

    GameLayer* game_layer() const { return game_layer_; }
    ToolbarLayer* toolbar() const { return toolbar_; }

private:
    GameScene();

    GameLayer* game_layer_ = nullptr;
    ToolbarLayer* toolbar_ = nullptr;
    bool built_ = false;
};

extern GameScene* g_pGameScene;

} // namespace Game103
