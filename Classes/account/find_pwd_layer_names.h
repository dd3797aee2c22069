#pragma once
// The handler and widget names that FindPwdLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kFindPwdLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickOK"),
    ui::click("OnClickClose"),
    ui::click("OnClickGetCode"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kFindPwdLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::text_field("TextFieldMobile"),
    ui::text_field("TextFieldCode"),
    ui::text_field("TextFieldPwd1"),
    ui::text_field("TextFieldPwd2"),
    ui::node("ButtonGetCode"),
    ui::text("TextTick"),
};
inline constexpr ui::PanelNames kFindPwdLayerNames{"FindPwdLayer", kFindPwdLayerHandlers, kFindPwdLayerWidgets};

} // namespace account
