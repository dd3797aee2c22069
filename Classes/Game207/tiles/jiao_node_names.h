#pragma once
// The handler and widget names that JiaoNode shares with its layout.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::WidgetName kJiaoNodeWidgets[] = {
    ui::text("TextCount"),
    ui::text("TextMaxFan"),
    ui::text("TextAvgFan"),
};
inline constexpr ui::PanelNames kJiaoNodeNames{"JiaoNode", {}, kJiaoNodeWidgets};

} // namespace Game207
