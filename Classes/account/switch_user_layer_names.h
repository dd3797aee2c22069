/*
 * Constant tables of click and event names and of typed widget names, gathered into one PanelNames
 * value that SwitchUserLayer exposes as kNames; inline constexpr lets several source files include
 * them without clashing definitions.
 */
#pragma once
// The handler and widget names that SwitchUserLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kSwitchUserLayerHandlers[] = {
    ui::click("OnClickSpace"),
    ui::click("OnClickOK"),
    ui::click("OnClickClose"),
    ui::click("OnClickFindPwd"),
    ui::click("OnClickMobile"),
    ui::click("OnClickQQ"),
    ui::click("OnClickCloseType"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kSwitchUserLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::text_field("TextFieldAccount"),
    ui::text_field("TextFieldPwd"),
    ui::node("ButtonFindPwd"),
    ui::node("FindTypeNode"),
};
inline constexpr ui::PanelNames kSwitchUserLayerNames{
    "SwitchUserLayer", kSwitchUserLayerHandlers, kSwitchUserLayerWidgets};

} // namespace account
