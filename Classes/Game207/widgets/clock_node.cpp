/*
 * Counts a turn's seconds down and reports when they run out. SetClock stores the requester and
 * restarts the count, the scheduled update_timer gathers frame times into whole seconds, and
 * KillClock stops it. A negative kind_ or a seconds_ of 0 means idle.
 */
#include "Game207/widgets/clock_node.h"

#include <string>

#include "Game207/chat/table_sounds.h"
#include "Game207/widgets/table_room.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"

namespace Game207 {

const ui::Handlers<ClockNode> ClockNode::kHandlers{};

engine::RefPtr<ClockNode> ClockNode::CreateClockNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

bool ClockNode::init() {
    schedule([this](float dt) { update_timer(dt); }, 0, "update_timer");
    return true;
}

void ClockNode::on_enter() {
    Panel::on_enter();
    if (auto* back = widget<engine::ImageView>("ImageClockBack")) set_content_size(back->content_size());
}

void ClockNode::show_seconds() {
    if (auto* label = widget<engine::BitmapText>("BMFontClock")) label->set_text(std::to_string(seconds_));
}

void ClockNode::SetClock(int place, int kind, int seconds, engine::Ref* target, ClockSelector callback) {
    set_visible(true);
    place_ = place;
    kind_ = kind;
    seconds_ = seconds;
    target_ = engine::WeakPtr<engine::Ref>(target);
    callback_ = callback;
    accumulated_ = 0;
    engine::ImageView* arrows[] = {
        widget<engine::ImageView>("ImageUp"),
        widget<engine::ImageView>("ImageRight"),
        widget<engine::ImageView>("ImageDown"),
        widget<engine::ImageView>("ImageLeft"),
    };
    for (int i = 0; i < 4; ++i)
        if (arrows[i]) arrows[i]->set_visible(i == place);
    show_seconds();
}

// The requester is not called; kind_ at -1 makes update_timer return at once until the next
// SetClock.
void ClockNode::KillClock() {
    set_visible(false);
    kind_ = -1;
    seconds_ = 0;
}

void ClockNode::update_timer(float dt) {
    if (kind_ < 0 || seconds_ <= 0) return;
    accumulated_ += dt;
    if (accumulated_ < 1.0f) return;
    // At most one second a frame, however long the frame was.
    accumulated_ -= 1.0f;
    --seconds_;
    show_seconds();
    if (seconds_ == 0 && callback_) {
        engine::RefPtr<ClockNode> keep(this); // the requester may take the clock down from its callback
        set_visible(false);
        if (engine::Ref* target = target_.get()) (target->*callback_)();
        accumulated_ = 0;
    }
    // seconds_ is read again after the callback, so a clock restarted there with 10 s does not
    // tick.
    if (seconds_ <= 3 && !is_friend_room()) ui::play_effect(kSoundTimer);
}

} // namespace Game207
