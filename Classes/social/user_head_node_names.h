#pragma once
// The handler and widget names that UserHeadNode shares with its layouts.
#include "ui/layout_names.h"

namespace social {

inline constexpr ui::WidgetName kUserHeadNodeWidgets[] = {
    ui::image("Image_Back"),
    ui::image("Image_head"),
    ui::text("Text_nickname"),
};
inline constexpr ui::PanelNames kUserHeadNodeNames{"UserHeadNode", {}, kUserHeadNodeWidgets};

} // namespace social
