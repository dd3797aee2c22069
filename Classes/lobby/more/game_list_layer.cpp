/*
 * Two buttons each play the click sound and open an address read from the global data at the tap.
 */
#include "lobby/more/game_list_layer.h"

#include "core/data/global_data.h"
#include "core/tools/class_tools.h"

// OnClickReturn is inherited, but MorePage's shared table lacks it, so it is listed here.
const ui::Handlers<GameListLayer> GameListLayer::kHandlers{
    {"OnClickReturn", &GameListLayer::OnClickReturn},
    {"OnClickKRVMJ", &GameListLayer::OnClickKRVMJ},
    {"OnClickYBDDZ", &GameListLayer::OnClickYBDDZ},
};

void GameListLayer::OnClickKRVMJ(Ref*) {
    ui::play_effect(ui::kSoundClick);
    class_tools::open_url(g_the_global_data.get_krvmj_address());
}

void GameListLayer::OnClickYBDDZ(Ref*) {
    ui::play_effect(ui::kSoundClick);
    class_tools::open_url(g_the_global_data.get_ybddz_address());
}
