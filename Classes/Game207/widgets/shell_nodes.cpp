/*
 * Gives both shells an empty handler table and a factory that returns the loaded layout without a
 * do_layout call.
 */
#include "Game207/widgets/shell_nodes.h"

namespace Game207 {

const ui::Handlers<WinLoseAnimNode> WinLoseAnimNode::kHandlers{};
const ui::Handlers<ActionAnimNode> ActionAnimNode::kHandlers{};

engine::RefPtr<WinLoseAnimNode> WinLoseAnimNode::CreateSelf() { return create_node_from_file(kLayout); }
engine::RefPtr<ActionAnimNode> ActionAnimNode::CreateSelf() { return create_node_from_file(kLayout); }

} // namespace Game207
