#pragma once
// The handler and widget names that KeyboardLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kKeyboardLayerHandlers[] = {
    ui::click("OnBtnClose"),
    ui::click("OnClickSpace"),
    ui::click("OnBtnDel"),
    ui::click("OnBtnReinput"),
    ui::click("OnBtn0"),
    ui::click("OnBtn1"),
    ui::click("OnBtn2"),
    ui::click("OnBtn3"),
    ui::click("OnBtn4"),
    ui::click("OnBtn5"),
    ui::click("OnBtn6"),
    ui::click("OnBtn7"),
    ui::click("OnBtn8"),
    ui::click("OnBtn9"),
};
inline constexpr ui::WidgetName kKeyboardLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("ImageJoinRoomBack"),
    ui::text("Text_Num_%d").series(6),
};
inline constexpr ui::PanelNames kKeyboardLayerNames{"KeyboardLayer", kKeyboardLayerHandlers, kKeyboardLayerWidgets};

} // namespace lobby
