#pragma once
// The handler and widget names that PhoneLoginPassLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::HandlerName kPhoneLoginPassLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnFBack"),
    ui::click("OnBtnReSend"),
    ui::click("OnBtnOK"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kPhoneLoginPassLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::node("ImageLoginPassBack"),
    ui::text("Text_phonenumber"),
    ui::text("Text_time"),
    ui::button("Button_ReSend"),
    ui::text_field("TextField_verifycode"),
};
inline constexpr ui::PanelNames kPhoneLoginPassLayerNames{
    "PhoneLoginPassLayer", kPhoneLoginPassLayerHandlers, kPhoneLoginPassLayerWidgets};

} // namespace logon
