#include "Game207/widgets/clock_node.h"

namespace Game207 {

const ui::Handlers<ClockNode> ClockNode::kHandlers{};

engine::RefPtr<ClockNode> ClockNode::CreateClockNode() { return create_node_from_file(kLayout); }

bool ClockNode::init() { return true; }
void ClockNode::on_enter() { Panel::on_enter(); }
void ClockNode::find_widgets() {}
void ClockNode::show_seconds() {}
void ClockNode::SetClock(int place, int kind, int seconds, engine::Ref* target, ClockSelector callback) {
    place_ = place;
    kind_ = kind;
    seconds_ = seconds;
    target_ = engine::WeakPtr<engine::Ref>(target);
    callback_ = callback;
    accumulated_ = 0;
}
void ClockNode::KillClock() {
    kind_ = -1;
    seconds_ = 0;
}
void ClockNode::update_timer(float) {}

} // namespace Game207
