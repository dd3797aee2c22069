#pragma once
// The handler and widget names that SetLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kSetLayerHandlers[] = {
    ui::event("OnEventMusic"),
    ui::event("OnEventEffect"),
    ui::click("OnClickSwitchUser"),
    ui::click("OnClickComment"),
    ui::click("OnClickFeedback"),
    ui::click("OnClickAbout"),
    ui::click("OnClickSpace"),
    ui::click("OnClickClose"),
};
inline constexpr ui::WidgetName kSetLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::check_box("CheckBoxMusic"),
    ui::check_box("CheckBoxEffect"),
    ui::text("TextAccount"),
};
inline constexpr ui::PanelNames kSetLayerNames{"SetLayer", kSetLayerHandlers, kSetLayerWidgets};

} // namespace account
