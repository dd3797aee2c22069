#pragma once
// The handler and widget names that NormalRoomLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kNormalRoomLayerHandlers[] = {
    ui::click("OnClickReturn"),
    ui::event("OnEvent207"),
    ui::event("OnEvent103"),
};
inline constexpr ui::WidgetName kNormalRoomLayerWidgets[] = {
    ui::check_box("CheckBox_207"),
    ui::check_box("CheckBox_103"),
};
inline constexpr ui::PanelNames kNormalRoomLayerNames{
    "NormalRoomLayer", kNormalRoomLayerHandlers, kNormalRoomLayerWidgets};

} // namespace lobby
