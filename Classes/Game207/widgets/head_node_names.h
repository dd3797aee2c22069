/*
 * Collects two tap handlers and ten widgets, each tagged with its kind, into a single compile-time
 * constant, so the panel and its layouts work from one spelling of each name.
 */
#pragma once
// The handler and widget names that HeadNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kHeadNodeHandlers[] = {
    ui::click("OnClickHead"),
    ui::click("OnClickSeat"),
};
inline constexpr ui::WidgetName kHeadNodeWidgets[] = {
    ui::text("TextNick"),
    ui::bitmap_text("BitmapFontLabel_Gold"),
    ui::image("ImageDirBack"),
    ui::image("ImageDir"),
    ui::image("ImageBankerBack"),
    ui::image("ImageBanker"),
    ui::image("ImageHead"),
    ui::image("ImageHeadBack"),
    ui::image("ImageGold"),
    ui::image("ImageSeat"),
};
// Both arrays have to be declared above this constant, which is built from them.
inline constexpr ui::PanelNames kHeadNodeNames{"HeadNode", kHeadNodeHandlers, kHeadNodeWidgets};

} // namespace Game207
