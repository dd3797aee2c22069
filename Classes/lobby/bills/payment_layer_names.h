#pragma once
// The handler and widget names that PaymentLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kPaymentLayerHandlers[] = {
    ui::click("OnClickReturn"),
};
inline constexpr ui::WidgetName kPaymentLayerWidgets[] = {
    ui::node("ImageBack"),
    ui::list_view("ListView_Payment"),
};
inline constexpr ui::PanelNames kPaymentLayerNames{"PaymentLayer", kPaymentLayerHandlers, kPaymentLayerWidgets};

} // namespace lobby
