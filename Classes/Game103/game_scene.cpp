/*
 * Builds the bull table's scene the first time it enters the stage and publishes it through a
 * global pointer. Entering registers the widget readers, loads the controller layer and then puts
 * the toolbar over it. Once the transition has finished, the current scene number is recorded in
 * the global data.
 */
#include "Game103/game_scene.h"

#include "Game103/cards/calculate_node.h"
#include "Game103/cards/hand_node.h"
#include "Game103/game_layer.h"
#include "Game103/widgets/chip_node.h"
#include "Game103/widgets/clock_node.h"
#include "Game103/widgets/head_node.h"
#include "Game103/widgets/mission_node.h"
#include "Game103/widgets/result_numer_node.h"
#include "Game103/widgets/toolbar_layer.h"
#include "core/data/global_data.h"
#include "engine/base/log.h"
#include "engine/layout/loader.h"
#include "engine/scene/director.h"

namespace Game103 {

GameScene* g_pGameScene = nullptr;

namespace {
constexpr int kSceneGame = 3;
} // namespace

engine::RefPtr<GameScene> GameScene::create() {
    auto scene = engine::RefPtr<GameScene>::adopt(new GameScene);
    return scene->init() ? scene : nullptr;
}

GameScene::GameScene() { g_pGameScene = this; }

// A newer scene may have taken the pointer over before this one is destroyed; the test leaves that
// newer entry intact.
GameScene::~GameScene() {
    if (g_pGameScene == this) g_pGameScene = nullptr;
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    set_name("GameScene");
    return true;
}

void GameScene::on_enter() {
    if (!built_) {
        // Set before the build, so a later entry neither adds second copies nor retries a layer
        // that failed to load; the pointer to such a layer stays null.
        built_ = true;
        // The table's widgets are embedded in its layout: their readers come first.
        ClockNode::CreateClockNode();
        HeadNode::CreateHeadNode();
        HandNode::CreatHandNode();
        ChipNode::CreateChipNode();
        ResultNumerNode::CreateResultNumerNode();
        CalculateNode::CreateCalculateNode();
        MissionNode::CreateMissionNode();
        GameLayerReader::reg();
        engine::log(" GameScene::GameLayerReader");
        if (auto layer = GameLayer::create_from_file(GameLayer::kLayout)) {
            add_child(layer.get());
            game_layer_ = layer.get();
        }
        if (auto toolbar = ToolbarLayer::CreateToolbarLayer()) {
            add_child(toolbar.get());
            toolbar_ = toolbar.get();
        }
        engine::log(" GameScene::GameScene/ToolbarLayer.csb");
    }
    Scene::on_enter();
}

void GameScene::on_enter_transition_did_finish() {
    Scene::on_enter_transition_did_finish();
    g_the_global_data.set_curr_scene(kSceneGame);
}

} // namespace Game103
