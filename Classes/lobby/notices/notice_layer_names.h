#pragma once
// The handler and widget names that NoticeLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kNoticeLayerHandlers[] = {
    ui::click("OnClickSpace"),
};
inline constexpr ui::WidgetName kNoticeLayerWidgets[] = {
    ui::scroll_view("ScrollViewNotice"),
    ui::node("ImageBack").direct_child(),
    ui::node("ImageNoticeBack"),
};
inline constexpr ui::PanelNames kNoticeLayerNames{"NoticeLayer", kNoticeLayerHandlers, kNoticeLayerWidgets};

} // namespace lobby
