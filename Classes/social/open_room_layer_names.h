#pragma once
// The handler and widget names that OpenRoomLayer shares with its layouts.
#include "ui/layout_names.h"

namespace social {

inline constexpr ui::HandlerName kOpenRoomLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnCancel"),
    ui::click("OnBtnNext"),
};
inline constexpr ui::WidgetName kOpenRoomLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("ImageOpenRoomBack"),
    ui::node("Button_next"),
    ui::node("Text_Tip"),
    ui::scroll_view("ScrollViewImage"),
    ui::scroll_view("ScrollViewFriend"),
};
inline constexpr ui::PanelNames kOpenRoomLayerNames{"OpenRoomLayer", kOpenRoomLayerHandlers, kOpenRoomLayerWidgets};

} // namespace social
