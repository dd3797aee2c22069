#pragma once
// The widget names that GetGiftNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kGetGiftNodeWidgets[] = {
    ui::image("ImageLight"),
    ui::image("ImageGift"),
    ui::bitmap_text("BMFontGift"),
};
// The mahjong table has a class of this name: these names hold for the bull table's layouts.
inline constexpr ui::PanelNames kGetGiftNodeNames{"GetGiftNode", {}, kGetGiftNodeWidgets, {}, "GameScene103/"};

} // namespace Game103
