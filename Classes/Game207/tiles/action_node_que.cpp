// The lacking-suit buttons of the operation bar: the layout holds them, nothing shows or binds them.
#include "Game207/tiles/action_node.h"
#include "engine/actions/action.h"
#include "engine/ui/button.h"

namespace Game207 {
namespace {

constexpr float kHintFadeSeconds = 0.8f;
constexpr std::uint8_t kHintDimOpacity = 160;
constexpr int kHintBlinks = 10;

} // namespace

void ActionNode::HintQue(int type) {
    if (type < 1 || type > 3) return;
    engine::Button* target = button(kTong + type - 1);
    if (!target) return;
    target->run_action(
        engine::Repeat::create(engine::Sequence::create({engine::FadeTo::create(kHintFadeSeconds, kHintDimOpacity),
                                                         engine::FadeTo::create(kHintFadeSeconds, 255)}),
                               kHintBlinks));
}

// The table's choice of the lacking suit (1, 2, 3) does nothing, so these stop here.
void ActionNode::OnClickTong(Ref*) {}
void ActionNode::OnClickWan(Ref*) {}
void ActionNode::OnClickTiao(Ref*) {}

} // namespace Game207
