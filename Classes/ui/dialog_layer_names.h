#pragma once
// The handler and widget names that DialogLayer shares with its layouts.
#include "ui/layout_names.h"

namespace ui {

inline constexpr HandlerName kDialogLayerHandlers[] = {
    click("OnBtnYes"),
    click("OnBtnNo"),
    click("OnClickSpace"),
};
inline constexpr WidgetName kDialogLayerWidgets[] = {
    node("ImageBack"),
    text("Text_Msg"),
    button("Button_Yes"),
    button("Button_No"),
};
inline constexpr PanelNames kDialogLayerNames{"DialogLayer", kDialogLayerHandlers, kDialogLayerWidgets};

} // namespace ui
