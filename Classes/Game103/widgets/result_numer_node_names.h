#pragma once
// The widget names that ResultNumerNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kResultNumerNodeWidgets[] = {
    ui::bitmap_text("winnumber"),
    ui::bitmap_text("lostnumber"),
};
inline constexpr ui::PanelNames kResultNumerNodeNames{"ResultNumerNode", {}, kResultNumerNodeWidgets};

} // namespace Game103
