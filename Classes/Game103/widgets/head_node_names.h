#pragma once
// The handler and widget names that HeadNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::HandlerName kHeadNodeHandlers[] = {
    ui::click("OnClickHead"),
};
inline constexpr ui::WidgetName kHeadNodeWidgets[] = {
    ui::image("face_bg"),
    ui::image("bankflag"),
    ui::image("Image_head"),
    ui::text("Text_name"),
    ui::bitmap_text("BitmapFontLabel_score"),
    ui::image("wait_flag"),
};
// The mahjong table has a class of this name: these names hold for the bull table's layouts.
inline constexpr ui::PanelNames kHeadNodeNames{"HeadNode", kHeadNodeHandlers, kHeadNodeWidgets, {}, "GameScene103/"};

} // namespace Game103
