#pragma once
// The handler and widget names that LoadingLayer shares with its layouts.
#include "ui/layout_names.h"

namespace ui {

inline constexpr HandlerName kLoadingLayerHandlers[] = {
    click("OnClickSpace"),
};
inline constexpr WidgetName kLoadingLayerWidgets[] = {
    node("ImageBack"),
    image("ImageLoading"),
};
inline constexpr PanelNames kLoadingLayerNames{"LoadingLayer", kLoadingLayerHandlers, kLoadingLayerWidgets};

} // namespace ui
