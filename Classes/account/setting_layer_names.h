#pragma once
// The handler and widget names that SettingLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kSettingLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnBtnSwitchUser"),
    ui::click("OnBtnClear"),
    ui::click("OnBtnEditInfo"),
    ui::click("OnBtnBindWeixin"),
    ui::click("OnBtnBindMobile"),
    ui::event("OnEventMusic"),
    ui::event("OnEventEffect"),
    ui::event("OnEventNormal"),
    ui::event("OnEventLocal"),
};
inline constexpr ui::WidgetName kSettingLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::node("ImageSettingBack"),
    ui::slider("Slider_Music"),
    ui::slider("Slider_Sound"),
    ui::check_box("CheckBox_Normal"),
    ui::check_box("CheckBox_Local"),
    ui::button("Button_SwitchAccount"),
    ui::text("Text_Version"),
    ui::text("TextLocal"),
    ui::button("Button_BindWeixin"),
    ui::button("Button_BindMobile"),
    ui::text("Text_BindWeixin").in("Button_BindWeixin"),
    ui::text("Text_BindMobile").in("Button_BindMobile"),
    ui::node("Image_Award").in("Button_BindMobile"),
    ui::node("Button_EditInfo"),
};
inline constexpr ui::PanelNames kSettingLayerNames{"SettingLayer", kSettingLayerHandlers, kSettingLayerWidgets};

} // namespace account
