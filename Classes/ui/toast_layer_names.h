#pragma once
// The handler and widget names that ToastLayer shares with its layouts.
#include "ui/layout_names.h"

namespace ui {

inline constexpr WidgetName kToastLayerWidgets[] = {
    text("TextToast"),
    image("ImageToastBack"),
};
inline constexpr PanelNames kToastLayerNames{"ToastLayer", {}, kToastLayerWidgets};

} // namespace ui
