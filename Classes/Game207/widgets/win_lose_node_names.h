/*
 * Lists one tap handler, four images and twenty-one texts as a compile-time constant for the panel
 * and its layouts.
 */
#pragma once
// The handler and widget names that WinLoseNode, the older result panel, shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::HandlerName kWinLoseNodeHandlers[] = {
    ui::click("OnClickClose"),
};
// Sixteen of the texts form a grid of Shang, Xia, Dui and Zi by Name, Jia, Fan and CT. The panel's
// own code looks up ImageScore, ImageWinLose, TextTitle and TextBase by these spellings, so a
// rename has to be made in both places.
inline constexpr ui::WidgetName kWinLoseNodeWidgets[] = {
    ui::image("ImageBack"),  ui::image("ImageScore"), ui::image("ImageWinLose"), ui::image("ImageEndBack"),
    ui::text("TextTitle"),   ui::text("TextGangFan"), ui::text("TextBase"),      ui::text("TextShangName"),
    ui::text("TextXiaName"), ui::text("TextDuiName"), ui::text("TextZiName"),    ui::text("TextShangJia"),
    ui::text("TextXiaJia"),  ui::text("TextDuiJia"),  ui::text("TextZiJia"),     ui::text("TextShangFan"),
    ui::text("TextXiaFan"),  ui::text("TextDuiFan"),  ui::text("TextZiFan"),     ui::text("TextShangCT"),
    ui::text("TextXiaCT"),   ui::text("TextDuiCT"),   ui::text("TextZiCT"),      ui::text("TextAllFan"),
    ui::text("TextWinLose"),
};
inline constexpr ui::PanelNames kWinLoseNodeNames{"WinLoseNode", kWinLoseNodeHandlers, kWinLoseNodeWidgets};

} // namespace Game207
