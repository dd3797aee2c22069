#pragma once
// The handler and widget names that ScrollTextGameNode shares with its layouts.
#include "ui/layout_names.h"

namespace table {

inline constexpr ui::HandlerName kScrollTextGameNodeHandlers[] = {
    ui::click("OnClickScrollText"),
};
inline constexpr ui::WidgetName kScrollTextGameNodeWidgets[] = {
    ui::node("ImageBack"),
    ui::scroll_view("ScrollViewText"),
    ui::text("TextMsg"),
};
inline constexpr ui::PanelNames kScrollTextGameNodeNames{
    "ScrollTextGameNode", kScrollTextGameNodeHandlers, kScrollTextGameNodeWidgets};

} // namespace table
