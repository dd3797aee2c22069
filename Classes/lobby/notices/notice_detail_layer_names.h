#pragma once
// The handler and widget names that NoticeDetailLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kNoticeDetailLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
};
inline constexpr ui::WidgetName kNoticeDetailLayerWidgets[] = {
    ui::text("TextTitle"),
    ui::text("TextNotice"),
    ui::scroll_view("ScrollViewNotice"),
    ui::node("ImageBack"),
};
inline constexpr ui::PanelNames kNoticeDetailLayerNames{
    "NoticeDetailLayer", kNoticeDetailLayerHandlers, kNoticeDetailLayerWidgets};

} // namespace lobby
