#pragma once
// The handler and widget names that NoticeNode shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kNoticeNodeHandlers[] = {
    ui::click("OnClickBack"),
};
inline constexpr ui::WidgetName kNoticeNodeWidgets[] = {
    ui::node("ButtonBack"),
    ui::text("TextTitle"),
    ui::text("TextContent"),
    ui::text("TextDate"),
};
inline constexpr ui::PanelNames kNoticeNodeNames{"NoticeNode", kNoticeNodeHandlers, kNoticeNodeWidgets};

} // namespace lobby
