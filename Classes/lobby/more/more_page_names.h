#pragma once
// The handler and widget names the more menu's pages share (their base class).
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kMorePageHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
    ui::event("OnEventInfo"),
    ui::event("OnEventGift"),
    ui::event("OnEventGold"),
};
inline constexpr ui::WidgetName kMorePageWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("ImageMoreBack"),
    ui::check_box("CheckBoxInfo"),
    ui::check_box("CheckBoxGift"),
    ui::check_box("CheckBoxGold"),
};
inline constexpr ui::PanelNames kMorePageNames{"MorePage", kMorePageHandlers, kMorePageWidgets};

} // namespace lobby
