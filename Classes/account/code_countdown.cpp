#include "account/code_countdown.h"

#include <string>

#include "engine/ui/text.h"

void class_code_countdown::start() {
    if (button_) button_->set_visible(false);
    counter_ = kSeconds;
}

bool class_code_countdown::tick() {
    if (tick_) {
        tick_->set_text(std::to_string(counter_) + "S");
        tick_->set_visible(true);
    }
    --counter_;
    if (counter_ > 0) return true;
    if (tick_) tick_->set_visible(false);
    if (button_) button_->set_visible(true);
    return false;
}
