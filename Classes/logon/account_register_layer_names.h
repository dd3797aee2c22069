/*
 * Lists the handlers and typed widgets of the registration layout and bundles them into one
 * constant, which the panel class exposes as kNames.
 */
#pragma once
// The handler and widget names that AccountRegisterLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::HandlerName kAccountRegisterLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnRegister"),
    ui::event("OnEventInput"),
};
// These strings have to match the names that on_enter and OnBtnRegister look up, and each kind the
// type they ask for.
inline constexpr ui::WidgetName kAccountRegisterLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::node("ImageAccountRegBack"),
    ui::text_field("TextField_userid"),
    ui::text_field("TextField_password"),
    ui::text_field("TextField_password_confirm"),
};
inline constexpr ui::PanelNames kAccountRegisterLayerNames{
    "AccountRegisterLayer", kAccountRegisterLayerHandlers, kAccountRegisterLayerWidgets};

} // namespace logon
