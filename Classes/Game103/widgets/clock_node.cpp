#include "Game103/widgets/clock_node.h"

#include <charconv>
#include <string>

#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"

namespace Game103 {

namespace {
constexpr const char* kTickKey = "ChangeRemainingTime";

/// The label as a decimal number; a text that is not one counts as 0.
int seconds_shown(const engine::BitmapText* label) {
    if (!label) return 0;
    const std::string& text = label->text();
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc() ? n : 0;
}
} // namespace

const ui::Handlers<ClockNode> ClockNode::kHandlers{};

engine::RefPtr<ClockNode> ClockNode::CreateClockNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void ClockNode::on_enter() {
    Panel::on_enter();
    if (auto* face = widget<engine::ImageView>("clock_bg")) set_content_size(face->content_size());
    handleNotification();
}

void ClockNode::on_exit() {
    removeNotification();
    Panel::on_exit();
}

void ClockNode::SetColockEvent(int event) { event_ = event; }

void ClockNode::StartClockDown(int seconds, int lessTime) {
    SetTotalTime(seconds);
    SetLessTime(lessTime);
    if (ticking_) return;
    ticking_ = true;
    schedule([this](float dt) { ChangeRemainingTime(dt); }, kClockTickSeconds, kTickKey);
}

void ClockNode::SetTotalTime(int seconds) {
    if (auto* label = widget<engine::BitmapText>("clock_number")) label->set_text(std::to_string(seconds));
}

void ClockNode::RemoveClockDown() {
    ticking_ = false;
    unschedule(kTickKey);
}

void ClockNode::ChangeRemainingTime(float) {
    auto* label = widget<engine::BitmapText>("clock_number");
    const int left = seconds_shown(label) - 1;
    if (left >= 0) {
        if (label) label->set_text(std::to_string(left));
        return;
    }
    if (label) label->set_text("0");
    set_visible(false);
    RemoveClockDown();
    // The tag is spent before the request goes out: the controller may start this clock again while it handles
    // the request, and a new tag it sets then must stand.
    const bool leave = event_ == kClockEventLeave;
    event_ = kClockEventNone;
    if (leave) {
        engine::RefPtr<ClockNode> keep(this);
        post_game_view(kBusExit);
    }
}

void ClockNode::handleNotification() {
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void ClockNode::removeNotification() { stop_observing_game_view(this); }

void ClockNode::NotificationCallBack(NotificationObject*) {}

} // namespace Game103
