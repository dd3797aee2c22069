/*
 * Builds the game scene and hands a waiting invitation to the table. The first entry creates the
 * table layer, then the toolbar that uses this layer as host and parent, then the toast layer.
 * When the entry transition ends, the scene is reported to the global data and the game room is
 * asked whether a friend is to be invited.
 */
#include "Game207/game_scene.h"

#include "Game207/game_layer.h"
#include "Game207/widgets/mission_node.h"
#include "Game207/widgets/shell_nodes.h"
#include "Game207/widgets/toolbar_layer.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "engine/layout/loader.h"
#include "ui/hidden_child.h"
#include "ui/toast_layer.h"

namespace Game207 {

GameScene* g_pGameScene = nullptr;

namespace {
constexpr int kToolbarZ = 2;
constexpr int kToastZ = 3;
} // namespace

engine::RefPtr<GameScene> GameScene::create() {
    auto scene = engine::RefPtr<GameScene>::adopt(new GameScene);
    return scene->init() ? scene : nullptr;
}

GameScene::GameScene() { g_pGameScene = this; }

GameScene::~GameScene() {
    // A newer scene may already have put itself into the pointer; an older one that dies later
    // must not clear it.
    if (g_pGameScene == this) g_pGameScene = nullptr;
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    set_name("GameScene");
    return true;
}

void GameScene::on_enter() {
    // A scene can be entered again. The flag is set before the build, so children are never added
    // twice and a failed layer is not retried.
    if (!built_) {
        built_ = true;
        MissionNodeReader::reg();
        ActionAnimNodeReader::reg();
        if (auto layer = GameLayer::create_from_file(GameLayer::kLayout)) {
            add_child(layer.get());
            game_layer_ = layer.get();
        }
        if (auto toolbar = ToolbarLayer::CreateSelf()) {
            // game_layer_ may still be null here; the toolbar then hangs on the scene itself.
            toolbar->set_host(game_layer_);
            // On the table layer, so that the panels the table opens can stand over it.
            engine::Node& host = game_layer_ ? static_cast<engine::Node&>(*game_layer_) : *this;
            host.add_child(toolbar.get(), kToolbarZ);
            toolbar_ = toolbar.get();
        }
        toast_layer_ = ui::add_hidden(*this, ToastLayer::CreateSelf(), kToastZ);
    }
    Scene::on_enter();
}

void GameScene::on_enter_transition_did_finish() {
    Scene::on_enter_transition_did_finish();
    g_the_global_data.set_curr_scene(kSceneGame);
    if (g_the_game_room.get_action_type() == ROOM_ACTION_NEW_TABLE && !g_the_game_room.get_action_text().empty() &&
        game_layer_) {
        game_layer_->InviteFriend(g_the_game_room.get_action_text());
    }
}

} // namespace Game207
