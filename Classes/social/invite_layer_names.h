#pragma once
// The handler and widget names that InviteLayer shares with its layouts.
#include "ui/layout_names.h"

namespace social {

inline constexpr ui::HandlerName kInviteLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnInvite"),
};
inline constexpr ui::WidgetName kInviteLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("ImageInviteBack"),
    ui::list_view("ListViewFriend"),
};
inline constexpr ui::PanelNames kInviteLayerNames{"InviteLayer", kInviteLayerHandlers, kInviteLayerWidgets};

} // namespace social
