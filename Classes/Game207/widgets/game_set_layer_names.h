#pragma once
// The handler and widget names that GameSetLayer shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kGameSetLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::event("OnEventMusic"),
    ui::event("OnEventEffect"),
};
inline constexpr ui::WidgetName kGameSetLayerWidgets[] = {
    ui::image("ImageBack"),
    ui::check_box("CheckBoxMusic"),
    ui::check_box("CheckBoxEffect"),
};
inline constexpr ui::PanelNames kGameSetLayerNames{"GameSetLayer", kGameSetLayerHandlers, kGameSetLayerWidgets};

} // namespace Game207
