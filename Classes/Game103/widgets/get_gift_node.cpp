/*
 * Looks up the light, gift and count widgets of its own layout and hands them with the count to
 * the shared table::play_gift_pop, which does the animating; no state is kept here.
 */
#include "Game103/widgets/get_gift_node.h"

#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "table/gift_pop.h"

namespace Game103 {

const ui::Handlers<GetGiftNode> GetGiftNode::kHandlers{};

engine::RefPtr<GetGiftNode> GetGiftNode::CreateSelf() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void GetGiftNode::ShowGetGift(int count) {
    table::play_gift_pop(this,
                         widget<engine::ImageView>("ImageLight"),
                         widget<engine::ImageView>("ImageGift"),
                         widget<engine::BitmapText>("BMFontGift"),
                         count);
}

} // namespace Game103
