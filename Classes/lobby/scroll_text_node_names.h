#pragma once
// The handler and widget names that ScrollTextNode shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::WidgetName kScrollTextNodeWidgets[] = {
    ui::node("ImageBack"),
    ui::scroll_view("ScrollViewText").in("ImageBack"),
    ui::text("TextMsg"),
};
inline constexpr ui::PanelNames kScrollTextNodeNames{"ScrollTextNode", {}, kScrollTextNodeWidgets};

} // namespace lobby
