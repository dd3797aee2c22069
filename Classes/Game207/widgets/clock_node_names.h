#pragma once
// The widget names that ClockNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::WidgetName kClockNodeWidgets[] = {
    ui::bitmap_text("BMFontClock"),
    ui::image("ImageUp"),
    ui::image("ImageRight"),
    ui::image("ImageDown"),
    ui::image("ImageLeft"),
    ui::image("ImageClockBack"),
};
inline constexpr ui::PanelNames kClockNodeNames{"ClockNode", {}, kClockNodeWidgets};

} // namespace Game207
