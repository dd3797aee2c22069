/*
 * Lists the row's child widgets by kind, name and parent, for EndNode to look up when it fills or
 * clears the row.
 */
#pragma once
// The widget names that EndNode, one seat row of the result panel, shares with its layouts.
#include "ui/layout_names.h"

namespace Game207 {

// Each series length is the number of indexed slots, counted from 0: four tiles per meld, 14
// concealed tiles and eight flowers. The slot loops in EndNode must match them.
inline constexpr ui::WidgetName kEndNodeWidgets[] = {
    ui::panel_of("HeadNode", "HeadNode"),
    ui::image("ImageBack"),
    ui::image("ImageLogo").in("ImageBack"),
    ui::text("TextFanType").in("ImageBack"),
    ui::text("TextFanNum").in("ImageBack"),
    ui::text("TextWinLose").in("ImageBack"),
    ui::text("TextEndWinLose").in("ImageBack"),
    ui::text("TextLoseThree").in("ImageBack"),
    ui::image("ImageFanPaiMah").in("ImageBack"),
    ui::node("ComboMah2Node").in("ImageBack"),
    ui::image("ComboMah2_0_%d").in("ComboMah2Node").series(4),
    ui::image("ComboMah2_1_%d").in("ComboMah2Node").series(4),
    ui::image("ComboMah2_2_%d").in("ComboMah2Node").series(4),
    ui::image("ComboMah2_3_%d").in("ComboMah2Node").series(4),
    ui::node("MingMah2Node").in("ImageBack"),
    ui::image("MingMah2_%d").in("MingMah2Node").series(14),
    ui::node("HuaMah2Node").in("ImageBack"),
    ui::image("HuaMah2_%d").in("HuaMah2Node").series(8),
};
// The handler list is empty because the row itself takes no clicks.
inline constexpr ui::PanelNames kEndNodeNames{"EndNode", {}, kEndNodeWidgets};

} // namespace Game207
