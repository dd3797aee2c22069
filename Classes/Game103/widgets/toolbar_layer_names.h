#pragma once
// The handler and widget names that ToolbarLayer shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::HandlerName kToolbarLayerHandlers[] = {
    ui::click("onClickBase"),
    ui::click("OnClickSpace"),
    ui::click("OnBtnExitClick"),
    ui::click("OnBtnTrustClick"),
    ui::click("OnBtnSetClick"),
};
inline constexpr ui::WidgetName kToolbarLayerWidgets[] = {
    ui::image("Image_back"),
    ui::image("Image_1"),
};
// The mahjong table has a class of this name: these names hold for the bull table's layouts.
inline constexpr ui::PanelNames kToolbarLayerNames{
    "ToolbarLayer", kToolbarLayerHandlers, kToolbarLayerWidgets, {}, "GameScene103/"};

} // namespace Game103
