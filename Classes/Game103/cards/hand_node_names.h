#pragma once
// The handler and widget names that HandNode shares with its layout. The five cards are named from 1.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::HandlerName kHandNodeHandlers[] = {
    ui::touch("OnTouchHandCard"),
};
inline constexpr ui::WidgetName kHandNodeWidgets[] = {
    ui::any_widget("TouchArea"),
    ui::image("Card_1").in("TouchArea"),
    ui::image("Card_2").in("TouchArea"),
    ui::image("Card_3").in("TouchArea"),
    ui::image("Card_4").in("TouchArea"),
    ui::image("Card_5").in("TouchArea"),
    // Each card holds its highlight under this name; the table names the first card's, the others are alike.
    ui::image("Image").in("Card_1").direct_child(),
    ui::image("Image_finish"),
    ui::image("type_back"),
    ui::image("Image_cardtype").in("type_back"),
    ui::image("type_multiple").in("type_back"),
};
inline constexpr ui::PanelNames kHandNodeNames{"HandNode", kHandNodeHandlers, kHandNodeWidgets};

} // namespace Game103
