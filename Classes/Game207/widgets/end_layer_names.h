/*
 * Constant tables pair the names of the panel's click handlers and child widgets with the kind and
 * parent expected of each. The last constant bundles them under the class name, and EndLayer
 * exposes that bundle as kNames.
 */
#pragma once
// The handler and widget names that EndLayer, the result panel, shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kEndLayerHandlers[] = {
    ui::click("OnClickReady"),
    ui::click("OnClickShare"),
    ui::click("OnClickDiss"),
    ui::click("OnClickBill"),
};
// Widgets are matched by these strings, so a renamed layout node must be renamed here too. The
// "%d" entry stands for four numbered seat rows.
inline constexpr ui::WidgetName kEndLayerWidgets[] = {
    ui::image("ImageBack").direct_child(),
    ui::image("ImageLogo").in("ImageBack").direct_child(),
    ui::button("ButtonShare").in("ImageBack").direct_child(),
    ui::button("ButtonReady").in("ImageBack").direct_child(),
    ui::button("ButtonDiss").in("ImageBack").direct_child(),
    ui::button("ButtonBill").in("ImageBack").direct_child(),
    ui::text("TextInfo").in("ImageBack").direct_child(),
    ui::image("Image_Diamond_Cost").in("ImageBack").direct_child(),
    ui::bitmap_text("BitmapFontLabel_number").in("Image_Diamond_Cost"),
    ui::image("Image_4").in("Image_Diamond_Cost"),
    ui::bitmap_text("BitmapFontLabel_number1").in("Image_Diamond_Cost"),
    ui::panel_of("EndNode%d", "EndNode").in("ImageBack").series(4),
    ui::panel_of("FileNode_winorlose", "WinLoseAnimNode").direct_child(),
};
inline constexpr ui::PanelNames kEndLayerNames{"EndLayer", kEndLayerHandlers, kEndLayerWidgets};

} // namespace Game207
