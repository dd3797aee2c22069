#pragma once
// The widget names that GetGiftNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kGetGiftNodeWidgets[] = {
    ui::image("ImageLight"),
    ui::image("ImageGift"),
    ui::bitmap_text("BMFontGift"),
};
inline constexpr ui::PanelNames kGetGiftNodeNames{"GetGiftNode", {}, kGetGiftNodeWidgets};

} // namespace Game103
