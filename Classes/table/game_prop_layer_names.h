#pragma once
// The handler and widget names that GamePropLayer shares with its layouts.
#include "ui/layout_names.h"

namespace table {

inline constexpr ui::HandlerName kGamePropLayerHandlers[] = {
    ui::event("OnEventGift"),
    ui::click("OnClickSend"),
    ui::click("OnClickSendAll"),
    ui::click("OnClickClose"),
    ui::click("OnClickSpace"),
};
inline constexpr ui::WidgetName kGamePropLayerWidgets[] = {
    ui::check_box("CheckBoxGift_%d").series(8),
    ui::node("ButtonSend"),
    ui::node("ButtonSendAll"),
};
inline constexpr ui::PanelNames kGamePropLayerNames{"GamePropLayer", kGamePropLayerHandlers, kGamePropLayerWidgets};

} // namespace table
