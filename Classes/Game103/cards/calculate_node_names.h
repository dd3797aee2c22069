/*
 * Constant tables that tie the names in the layout to the CalculateNode handlers and widgets; the
 * strings must match those used in the class's own lookups and handler table.
 */
#pragma once
// The handler and widget names that CalculateNode shares with its layout.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::HandlerName kCalculateNodeHandlers[] = {
    ui::click("OnClickBetOne"),
    ui::click("OnClickBetTwo"),
    ui::click("OnClickBetThree"),
    ui::click("OnClickBetFour"),
};
// The four bet buttons are declared inside BetPanel, so hiding that panel takes them off the
// screen together.
inline constexpr ui::WidgetName kCalculateNodeWidgets[] = {
    ui::image("calculate_bg"),
    ui::text("hint_text"),
    ui::image("Image_text_bg"),
    ui::bitmap_text("number_1"),
    ui::bitmap_text("number_2"),
    ui::bitmap_text("number_3"),
    ui::bitmap_text("number_4"),
    ui::any_widget("BetPanel"),
    ui::button("BetBtn_1").in("BetPanel"),
    ui::button("BetBtn_2").in("BetPanel"),
    ui::button("BetBtn_3").in("BetPanel"),
    ui::button("BetBtn_4").in("BetPanel"),
};
inline constexpr ui::PanelNames kCalculateNodeNames{"CalculateNode", kCalculateNodeHandlers, kCalculateNodeWidgets};

} // namespace Game103
