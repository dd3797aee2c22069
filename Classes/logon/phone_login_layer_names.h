#pragma once
// The handler and widget names that PhoneLoginLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::HandlerName kPhoneLoginLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnGetVerifyCode"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kPhoneLoginLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::node("ImageLoginBack"),
    ui::text_field("TextField_inputphone"),
};
inline constexpr ui::PanelNames kPhoneLoginLayerNames{
    "PhoneLoginLayer", kPhoneLoginLayerHandlers, kPhoneLoginLayerWidgets};

} // namespace logon
