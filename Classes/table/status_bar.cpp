/*
 * Turns frame time into whole seconds and refreshes the table's widgets from them: the clock on
 * each one, the battery and delay on every tenth. Widgets that are null are skipped.
 */
#include "table/status_bar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/tools/class_tools.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace table {

engine::Color3B delay_colour(int milliseconds) {
    if (milliseconds >= 200) return {255, 0, 0};
    if (milliseconds >= 100) return {255, 165, 0};
    return {255, 255, 255};
}

std::string battery_picture(float charge) {
    const float clamped = std::clamp(charge, 0.0f, 1.0f);
    // A charge of 0.5 gives level 2; a full charge would give 5, so the result is capped at 4.
    const int level = std::min(kBatteryLevels - 1, static_cast<int>(clamped * kBatteryLevels));
    return "res/table/battery_" + std::to_string(level) + ".png";
}

void StatusBar::tick(float dt) {
    second_ += dt;
    if (second_ < 1.0f) return;
    // Subtracting instead of zeroing carries the fraction over: 1.25 leaves 0.25 towards the next
    // second.
    second_ -= 1.0f;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::snprintf(clock, sizeof(clock), "%02d:%02d", local.tm_hour, local.tm_min);
    if (time_) {
        time_->set_text(clock);
        time_->set_visible(true);
    }
    if (time_back_) time_back_->set_visible(true);
    // The count is tested before it is raised, so the first second passes, then the eleventh.
    if (seconds_++ % 10 != 0) return;
    if (battery_) battery_->load_texture(battery_picture(class_tools::get_dl()));
    if (delay_) {
        const int delay = class_tools::get_delay();
        delay_->set_text(std::to_string(delay) + "ms");
        const engine::Color3B c = delay_colour(delay);
        delay_->set_text_color({c.r, c.g, c.b, 255});
    }
}

} // namespace table
