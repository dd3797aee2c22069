#pragma once
// The handler and widget names that BindMobileLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kBindMobileLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickOK"),
    ui::click("OnClickClose"),
    ui::click("OnClickGetCode"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kBindMobileLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::text_field("TextFieldMobile"),
    ui::text_field("TextFieldCode"),
    ui::node("ButtonGetCode"),
    ui::text("TextTick"),
};
inline constexpr ui::PanelNames kBindMobileLayerNames{
    "BindMobileLayer", kBindMobileLayerHandlers, kBindMobileLayerWidgets};

} // namespace account
