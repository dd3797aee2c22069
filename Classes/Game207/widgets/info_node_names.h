#pragma once
// The widget names that InfoNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::WidgetName kInfoNodeWidgets[] = {
    ui::text("TextBase"),
    ui::text("TextLeft"),
    ui::image("ImageBaseBack"),
    ui::image("ImageLeftBack"),
    ui::image("ImageRoomPassBack"),
    ui::text("TextRoomPass").in("ImageRoomPassBack"),
    ui::image("ImageDice1"),
    ui::image("ImageDice2"),
};
inline constexpr ui::PanelNames kInfoNodeNames{"InfoNode", {}, kInfoNodeWidgets};

} // namespace Game207
