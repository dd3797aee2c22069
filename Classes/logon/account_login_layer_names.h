#pragma once
// The handler and widget names that AccountLoginLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::HandlerName kAccountLoginLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnLogin"),
    ui::click("OnBtnRegister"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kAccountLoginLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::node("ImageAccountLoginBack"),
    ui::text_field("TextField_userid"),
    ui::text_field("TextField_password"),
};
inline constexpr ui::PanelNames kAccountLoginLayerNames{
    "AccountLoginLayer", kAccountLoginLayerHandlers, kAccountLoginLayerWidgets};

} // namespace logon
