#pragma once
// The bull table's scene: the controller layer's layout, the toolbar over it and a toast. There is at most one;
// `g_pGameScene` points to it while it lives.

namespace Game103 {

class GameScene;
extern GameScene* g_pGameScene;

} // namespace Game103
