#pragma once
// The handler and widget names that BroadcastNode shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kBroadcastNodeHandlers[] = {
    ui::click("OnClickItem"),
};
inline constexpr ui::WidgetName kBroadcastNodeWidgets[] = {
    ui::node("ImageBack"),
    ui::image("ImageHead"),
    ui::text("TextName"),
    ui::text("TextChat"),
    ui::text("TextChatTest"),
};
inline constexpr ui::PanelNames kBroadcastNodeNames{"BroadcastNode", kBroadcastNodeHandlers, kBroadcastNodeWidgets};

} // namespace lobby
