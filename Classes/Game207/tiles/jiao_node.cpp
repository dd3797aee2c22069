/*
 * Fills three text widgets with the ready-hand figures, looking them up on first use so
 * SetJiaoInfo also works before on_enter.
 */
#include "Game207/tiles/jiao_node.h"

#include <cstdio>

#include "engine/ui/text.h"

namespace Game207 {

// Empty because the hint has nothing to click.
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
    // count_ doubles as the mark that the lookup is done.
    if (count_) return;
    count_ = widget<engine::Text>("TextCount");
    max_fan_ = widget<engine::Text>("TextMaxFan");
    avg_fan_ = widget<engine::Text>("TextAvgFan");
}

void JiaoNode::SetJiaoInfo(int count, int maxFan, int avgFan) {
    find_widgets();
    char text[32];
    // A text missing from the layout is skipped, and the others are still set.
    if (count_) {
        std::snprintf(text, sizeof text, "胡%d张", count);
        count_->set_text(text);
    }
    if (max_fan_) {
        std::snprintf(text, sizeof text, "最大%d番", maxFan);
        max_fan_->set_text(text);
    }
    if (avg_fan_) {
        std::snprintf(text, sizeof text, "平均%d番", avgFan);
        avg_fan_->set_text(text);
    }
}

} // namespace Game207
