#include "Game207/tiles/action_node.h"

#include "engine/ui/button.h"

namespace Game207 {

const ui::Handlers<ActionNode> ActionNode::kHandlers{
    {"OnClickChi", &ActionNode::OnClickChi},
    {"OnClickPeng", &ActionNode::OnClickPeng},
    {"OnClickGang", &ActionNode::OnClickGang},
    {"OnClickHu", &ActionNode::OnClickHu},
    {"OnClickCancel", &ActionNode::OnClickCancel},
};

engine::RefPtr<ActionNode> ActionNode::CreateActionNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void ActionNode::Attach(TableOperations* operations, MahLayer* mah_layer) {
    operations_ = operations;
    mah_layer_ = mah_layer;
}

void ActionNode::on_enter() {
    Panel::on_enter();
    find_widgets();
}

void ActionNode::find_widgets() { found_ = true; }

engine::Button* ActionNode::button(int index) const {
    return index >= 0 && index < kButtonCount ? buttons_[index] : nullptr;
}

void ActionNode::Clear() {}
void ActionNode::UpdateAction() {}
void ActionNode::OnClickChi(Ref*) {}
void ActionNode::OnClickPeng(Ref*) {}
void ActionNode::OnClickGang(Ref*) {}
void ActionNode::OnClickHu(Ref*) {}
void ActionNode::OnClickCancel(Ref*) {}

} // namespace Game207
