#pragma once
// The handler and widget names that LogonLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::HandlerName kLogonLayerHandlers[] = {
    ui::click("OnClickMobile"),
    ui::click("OnClickPasswd"),
    ui::click("OnClickVisitor"),
    ui::click("OnClickWeixin"),
    ui::click("OnClickJump"),
};
inline constexpr ui::WidgetName kLogonLayerWidgets[] = {
    ui::image("ImageBack"),
    ui::loading_bar("LoadingBarLoad"),
    ui::text("TextLoad").in("LoadingBarLoad"),
    ui::node("ImageLoad"),
    ui::node("ImageClock"),
    ui::text("TextClock").in("ImageClock"),
    ui::panel_of("LogonTypeLayer", "LogonTypeLayer"),
};
inline constexpr ui::PanelNames kLogonLayerNames{"LogonLayer", kLogonLayerHandlers, kLogonLayerWidgets};

} // namespace logon
