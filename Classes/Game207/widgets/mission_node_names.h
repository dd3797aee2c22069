#pragma once
// The handler and widget names that MissionNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kMissionNodeHandlers[] = {
    ui::click("OnClickClose"),
};
inline constexpr ui::WidgetName kMissionNodeWidgets[] = {
    ui::image("ImageBack"),
    ui::text("TextGift%d").series(3),
    ui::image("ImageMBack%d").series(3),
    ui::image("ImageMission%d").series(3),
};
inline constexpr ui::PanelNames kMissionNodeNames{"MissionNode", kMissionNodeHandlers, kMissionNodeWidgets};

} // namespace Game207
