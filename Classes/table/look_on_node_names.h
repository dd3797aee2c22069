#pragma once
// The handler and widget names that LookOnNode shares with its layouts.
#include "ui/layout_names.h"

namespace table {

inline constexpr ui::HandlerName kLookOnNodeHandlers[] = {
    ui::event("OnItemSelected"),
    ui::click("OnClickItem"),
};
inline constexpr ui::WidgetName kLookOnNodeWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::image("Image_head"),
    ui::text("Text_nickname"),
    ui::check_box("CheckBox_FriendItem"),
};
inline constexpr ui::PanelNames kLookOnNodeNames{"LookOnNode", kLookOnNodeHandlers, kLookOnNodeWidgets};

} // namespace table
