/*
 * Creates the gift pop-up node from its layout, with an empty handler table.
 */
#include "Game207/widgets/get_gift_node.h"

namespace Game207 {

const ui::Handlers<GetGiftNode> GetGiftNode::kHandlers{};

engine::RefPtr<GetGiftNode> GetGiftNode::CreateSelf() { return create_node_from_file(kLayout); }

void GetGiftNode::ShowGetGift(int) {}

} // namespace Game207
