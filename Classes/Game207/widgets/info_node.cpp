#include "Game207/widgets/info_node.h"

namespace Game207 {

const ui::Handlers<InfoNode> InfoNode::kHandlers{};

engine::RefPtr<InfoNode> InfoNode::CreateInfoNode() { return create_node_from_file(kLayout); }

void InfoNode::on_enter() { Panel::on_enter(); }
void InfoNode::SetBase(int) {}
void InfoNode::SetWallCount(int) {}
void InfoNode::SetDice(int, int) {}
void InfoNode::Clear() {}

} // namespace Game207
