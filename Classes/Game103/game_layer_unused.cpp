// Parts of the table controller that no caller reaches; kept thin so that a view which binds them finds them
// working.
#include "Game103/game_layer.h"
#include "engine/ui/button.h"

namespace Game103 {

void GameLayer::ShowBtnNiuOrNoNiu(bool niu, bool no_niu) {
    if (button_niu_) button_niu_->set_visible(niu);
    if (button_noniu_) button_noniu_->set_visible(no_niu);
}

void GameLayer::OnGiftEnd(engine::Node* node) {
    if (node && node->parent() == this) remove_child(node);
}

} // namespace Game103
