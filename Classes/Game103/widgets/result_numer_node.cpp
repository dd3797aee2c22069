/*
 * Shows a score in one of two labels and moves the node to its place. The sign picks the label,
 * and the other one is hidden so that a reused node never shows two results.
 */
#include "Game103/widgets/result_numer_node.h"

#include <cstdio>

#include "engine/actions/action.h"
#include "engine/ui/bitmap_text.h"

namespace Game103 {

const ui::Handlers<ResultNumerNode> ResultNumerNode::kHandlers{};

engine::RefPtr<ResultNumerNode> ResultNumerNode::CreateResultNumerNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void ResultNumerNode::SetResultValue(long long score) {
    auto* win = widget<engine::BitmapText>("winnumber");
    auto* lost = widget<engine::BitmapText>("lostnumber");
    char text[24];
    // 1500 becomes "+1500" in winnumber, while -300 and 0 go to lostnumber as "-300" and "0".
    std::snprintf(text, sizeof text, score > 0 ? "+%lld" : "%lld", score);
    engine::BitmapText* shown = score > 0 ? win : lost;
    engine::BitmapText* hidden = score > 0 ? lost : win;
    if (shown) {
        shown->set_text(text);
        shown->set_visible(true);
    }
    if (hidden) hidden->set_visible(false);
}

void ResultNumerNode::PlayResultNodeAni(engine::Vec2 target) {
    // A replay drops the earlier move, which could otherwise pull towards an old target.
    stop_all_actions();
    set_opacity(kResultStartOpacity);
    run_action(engine::Spawn::create({
        engine::DelayTime::create(kResultDelaySeconds),
        engine::MoveTo::create(kResultRiseSeconds, target),
        engine::FadeIn::create(kResultRiseSeconds),
    }));
}

} // namespace Game103
