#include "Game207/tiles/jiao_node.h"

#include "engine/ui/text.h"

namespace Game207 {

const ui::Handlers<JiaoNode> JiaoNode::kHandlers{};

engine::RefPtr<JiaoNode> JiaoNode::CreateJiaoNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void JiaoNode::on_enter() {
    Panel::on_enter();
    find_widgets();
}

void JiaoNode::find_widgets() {
    if (count_) return;
    count_ = widget<engine::Text>("TextCount");
    max_fan_ = widget<engine::Text>("TextMaxFan");
    avg_fan_ = widget<engine::Text>("TextAvgFan");
}

void JiaoNode::SetJiaoInfo(int, int, int) {}

} // namespace Game207
