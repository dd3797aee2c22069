#pragma once
// The widget names that ClockNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kClockNodeWidgets[] = {
    ui::image("clock_bg"),
    ui::bitmap_text("clock_number"),
};
// The mahjong table has a class of this name: these names hold for the bull table's layouts.
inline constexpr ui::PanelNames kClockNodeNames{"ClockNode", {}, kClockNodeWidgets, {}, "GameScene103/"};

} // namespace Game103
