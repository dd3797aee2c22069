#include "Game207/widgets/head_node.h"

#include "Game207/widgets/widget_host.h"

namespace Game207 {

const ui::Handlers<HeadNode> HeadNode::kHandlers{
    {"OnClickHead", &HeadNode::OnClickHead},
    {"OnClickSeat", &HeadNode::OnClickSeat},
};

engine::RefPtr<HeadNode> HeadNode::CreateHeadNode() { return create_node_from_file(kLayout); }

void HeadNode::find_widgets() { found_ = true; }
void HeadNode::on_enter() { Panel::on_enter(); }
void HeadNode::on_exit() { Panel::on_exit(); }
void HeadNode::SetUserData(const tagUserData*) {}
void HeadNode::SetBanker() {}
void HeadNode::SetDirMah(std::uint8_t) {}
void HeadNode::SetRoomMaster() {}
void HeadNode::SetMode(int mode) { mode_ = mode; }
void HeadNode::Clear() {}
void HeadNode::SetUserStatus(int) {}
void HeadNode::SetTing(std::uint8_t) {}
void HeadNode::OnFaceUrl(const std::string&) {}
void HeadNode::OnClickHead(Ref*) {}
void HeadNode::OnClickSeat(Ref*) {}

} // namespace Game207
