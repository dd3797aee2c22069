#pragma once
// The handler and widget names that LookOnLayer shares with its layouts.
#include "ui/layout_names.h"

namespace table {

inline constexpr ui::HandlerName kLookOnLayerHandlers[] = {
    ui::click("OnClickSpace"),
};
inline constexpr ui::WidgetName kLookOnLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::list_view("ListView_LookOn"),
};
inline constexpr ui::PanelNames kLookOnLayerNames{"LookOnLayer", kLookOnLayerHandlers, kLookOnLayerWidgets};

} // namespace table
