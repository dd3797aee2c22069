/*
 * Queues coloured lines and moves them through a strip one at a time. A line starts only in tick,
 * and the callback at the end of its move clears busy_, so each queued line needs a later tick of
 * its own.
 */
#include "ui/marquee_scroll.h"

#include "engine/actions/action.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace ui {

namespace {
constexpr float kSecondsPerWindow = 7.0f;
} // namespace

float marquee_seconds(float text_width, float window_width) {
    if (window_width <= 0) return kSecondsPerWindow;
    // The line travels W + T in this time: W = 700 and T = 350 give 10.5 s for 1050, or 100 a
    // second.
    return kSecondsPerWindow + kSecondsPerWindow * text_width / window_width;
}

void marquee_scroll::attach(engine::Node* back, engine::ScrollView* window, engine::Text* text) {
    back_ = back;
    window_ = window;
    text_ = text;
    if (text_) text_->set_visible(false);
    if (window_) window_->set_inner_size(window_->content_size());
}

void marquee_scroll::add(const std::string& text, engine::Color3B colour) {
    texts_.push_back(text);
    colours_.push_back(colour);
}

void marquee_scroll::tick(std::function<void()> finished) {
    if (busy_ || texts_.empty() || !text_ || !window_) return;
    busy_ = true;
    std::string text = std::move(texts_.front());
    texts_.pop_front();
    // Both queues are popped together, so a text keeps its own colour.
    engine::Color3B colour = colours_.front();
    colours_.pop_front();

    text_->set_text(text);
    text_->set_text_color({colour.r, colour.g, colour.b, 255});
    text_->set_visible(true);
    text_->stop_all_actions();
    const float window = window_->content_size().width;
    text_->set_position_x(window);
    // Measured after set_text, since the distance depends on the new line.
    const float width = text_->text_size().width;
    engine::Text* moving = text_;
    text_->run_action(engine::Sequence::create({
        engine::MoveBy::create(marquee_seconds(width, window), {-(window + width), 0}),
        engine::CallFunc::create([this, moving, finished = std::move(finished)] {
            // Runs only while the text, and with it its marquee, is alive.
            moving->set_visible(false);
            // Cleared before finished runs, so a tick called from there is not turned away as
            // busy.
            busy_ = false;
            if (finished) finished();
        }),
    }));
}

} // namespace ui
