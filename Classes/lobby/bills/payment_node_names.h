#pragma once
// The handler and widget names that PaymentNode shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::WidgetName kPaymentNodeWidgets[] = {
    ui::node("Image_Back"),
    ui::text("Text_GameName"),
    ui::text("Text_Time"),
    ui::text("Text_IndexNum"),
    ui::text("Text_NickName_%d").series(4),
};
inline constexpr ui::PanelNames kPaymentNodeNames{"PaymentNode", {}, kPaymentNodeWidgets};

} // namespace lobby
