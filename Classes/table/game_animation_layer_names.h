#pragma once
// The handler and widget names that GameAnimationLayer shares with its layouts.
#include "ui/layout_names.h"

namespace table {

inline constexpr ui::WidgetName kGameAnimationLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
};
inline constexpr ui::PanelNames kGameAnimationLayerNames{"GameAnimationLayer", {}, kGameAnimationLayerWidgets};

} // namespace table
