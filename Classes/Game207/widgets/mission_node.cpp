#include "Game207/widgets/mission_node.h"

#include "Game207/widgets/widget_host.h"

namespace Game207 {

const ui::Handlers<MissionNode> MissionNode::kHandlers{
    {"OnClickClose", &MissionNode::OnClickClose},
};

engine::RefPtr<MissionNode> MissionNode::CreateMissionNode() { return create_node_from_file(kLayout); }

void MissionNode::on_enter() { Panel::on_enter(); }
void MissionNode::SetMissionInfo2(const tagMissionInfo2*) {}
void MissionNode::SetMissionInfo(const tagMissionInfo*) {}
void MissionNode::ShowLayer(bool) {}
void MissionNode::OnClickClose(Ref*) {}

} // namespace Game207
