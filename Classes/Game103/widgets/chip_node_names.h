#pragma once
// The widget names that ChipNode shares with its layouts.
#include "ui/layout_names.h"

namespace Game103 {

inline constexpr ui::WidgetName kChipNodeWidgets[] = {
    ui::image("Image_downchip"),
    ui::bitmap_text("LabelDownChip"),
};
inline constexpr ui::PanelNames kChipNodeNames{"ChipNode", {}, kChipNodeWidgets};

} // namespace Game103
