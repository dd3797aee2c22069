#include "account/code_countdown.h"

#include "account/panel_support.h"
#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "engine/ui/text.h"

namespace {
constexpr float kTickSeconds = 1.0f;
} // namespace

bool class_code_countdown::request(const std::string& phone, const std::function<void(const std::string&)>& send) {
    if (!class_tools::is_phone_characters(phone)) {
        account::show_message("手机号输入有误");
        return false;
    }
    send(phone);
    if (button_) button_->set_visible(false);
    counter_ = kSeconds;
    tick();
    if (owner_ && counter_ > 0) owner_->schedule([this](float) { tick(); }, kTickSeconds, tick_key_);
    return true;
}

void class_code_countdown::tick() {
    if (tick_) {
        tick_->set_text(std::to_string(counter_) + "S");
        tick_->set_visible(true);
    }
    --counter_;
    if (counter_ > 0) return;
    if (tick_) tick_->set_visible(false);
    if (button_) button_->set_visible(true);
    if (owner_) owner_->unschedule(tick_key_);
}

void class_code_countdown::refused(const struct_reply_outcome& outcome) {
    show_reply_failure(outcome);
    end_at_next_tick();
}
