#pragma once
// The handler and widget names that Rule207Layer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kRule207LayerHandlers[] = {
    ui::click("OnClickClose"),
    ui::click("OnClickOK"),
    ui::event("OnEventJS4"),
    ui::event("OnEventJS8"),
};
inline constexpr ui::WidgetName kRule207LayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("ImageDark"),
    ui::check_box("CheckBoxJS4").in("ImageDark"),
    ui::check_box("CheckBoxJS8").in("ImageDark"),
    ui::text("TextHint"),
};
inline constexpr ui::PanelNames kRule207LayerNames{"Rule207Layer", kRule207LayerHandlers, kRule207LayerWidgets};

} // namespace lobby
