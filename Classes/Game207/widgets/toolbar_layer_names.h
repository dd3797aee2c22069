#pragma once
// The handler and widget names that ToolbarLayer shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kToolbarLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickToolbar"),
    ui::click("OnClickLeft"),
    ui::click("OnClickTuoGuan"),
    ui::click("OnClickSet"),
};
inline constexpr ui::WidgetName kToolbarLayerWidgets[] = {
    ui::image("ImageBack"),
    ui::image("ImageToolbar"),
    ui::button("ButtonToolbar"),
};
inline constexpr ui::PanelNames kToolbarLayerNames{"ToolbarLayer", kToolbarLayerHandlers, kToolbarLayerWidgets};

} // namespace Game207
