#pragma once
// The handler and widget names that MissionNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::HandlerName kMissionNodeHandlers[] = {
    ui::click("OnClickClose"),
    ui::click("OnClickSpace"),
};
inline constexpr ui::WidgetName kMissionNodeWidgets[] = {
    ui::bitmap_text("TextFontGift%d").series(3),
    ui::image("ImageMBack%d").series(3),
    ui::image("ImageMission%d").series(3),
    ui::bitmap_text("TextFontSelfGift"),
    ui::image("Image_black"),
    ui::image("ImageBack"),
};
// The mahjong table has a class of this name: these names hold for the bull table's layouts.
inline constexpr ui::PanelNames kMissionNodeNames{
    "MissionNode", kMissionNodeHandlers, kMissionNodeWidgets, {}, "GameScene103/"};

} // namespace Game103
