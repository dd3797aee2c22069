#pragma once
// The widget names that ClockNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kClockNodeWidgets[] = {
    ui::image("clock_bg"),
    ui::bitmap_text("clock_number"),
};
inline constexpr ui::PanelNames kClockNodeNames{"ClockNode", {}, kClockNodeWidgets};

} // namespace Game103
