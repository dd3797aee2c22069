#include "Game103/game_scene.h"

namespace Game103 {

GameScene* g_pGameScene = nullptr;

} // namespace Game103
