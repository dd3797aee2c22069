/*
 * Runs the marquee strip of a table: a timer started on entering drives the scroller once a
 * second, and the scroller's callback posts the finish message when no line is left in its queue.
 * Sliding in and out is separate, done by ShowNode when it is called, and a tap is passed on as a
 * notification.
 */
#include "table/scroll_text_game_node.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace {
constexpr float kTickSeconds = 1.0f;
constexpr float kSlideSeconds = 0.3f;
} // namespace

const ui::Handlers<ScrollTextGameNode> ScrollTextGameNode::kHandlers{
    {"OnClickScrollText", &ScrollTextGameNode::OnClickScrollText},
};

engine::RefPtr<ScrollTextGameNode> ScrollTextGameNode::CreateNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void ScrollTextGameNode::on_enter() {
    Panel::on_enter();
    scroll_.attach(widget<engine::Node>("ImageBack"),
                   widget<engine::ScrollView>("ScrollViewText"),
                   widget<engine::Text>("TextMsg"));
    schedule([this](float dt) { on_tick(dt); }, kTickSeconds, "marquee");
}

void ScrollTextGameNode::on_tick(float) {
    // The callback is handed to the scroller, so it holds the node weakly and does nothing once
    // the node is gone.
    engine::WeakPtr<ScrollTextGameNode> self(this);
    scroll_.tick([self] {
        ScrollTextGameNode* node = self.get();
        if (node && node->scroll_.queued() == 0)
            engine::Director::instance().notifications().post(kMsgFinishPlayBroadcast);
    });
}

float ScrollTextGameNode::half_strip_height() const {
    engine::Node* back = scroll_.back();
    return (back ? back->content_size().height : content_size().height) / 2;
}

void ScrollTextGameNode::ShowNode(bool show) {
    // A slide out ends by hiding the node; left running, it would hide a strip that has just been
    // shown again.
    stop_all_actions();
    const float top = engine::Director::instance().visible_size().height;
    if (show) {
        set_visible(true);
        // With a visible height of 720 and a strip 60 high, the node goes to y 690 when shown and
        // to 750 when hidden.
        run_action(engine::MoveTo::create(kSlideSeconds, {position().x, top - half_strip_height()}));
        return;
    }
    engine::WeakPtr<ScrollTextGameNode> self(this);
    run_action(engine::Sequence::create({
        engine::MoveTo::create(kSlideSeconds, {position().x, top + half_strip_height()}),
        engine::CallFunc::create([self] {
            if (auto* node = self.get()) node->set_visible(false);
        }),
    }));
}

void ScrollTextGameNode::OnClickScrollText(Ref*) {
    engine::Director::instance().notifications().post(kMsgOnScrollItemClick);
}
