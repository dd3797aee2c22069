#pragma once
// The handler and widget names that SimpleRegLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kSimpleRegLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickOK"),
    ui::click("OnClickCancel"),
    ui::click("OnClickClose"),
    ui::event("OnEventMan"),
    ui::event("OnEventWoman"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kSimpleRegLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::check_box("CheckBoxMan"),
    ui::check_box("CheckBoxWoman"),
    ui::text_field("TextFieldAccount"),
    ui::text_field("TextFieldPwd"),
    ui::text_field("TextFieldNick"),
};
inline constexpr ui::PanelNames kSimpleRegLayerNames{"SimpleRegLayer", kSimpleRegLayerHandlers, kSimpleRegLayerWidgets};

} // namespace account
