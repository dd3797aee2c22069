#pragma once
// The handler and widget names that InputDisplayerLayer shares with its layouts.
#include "ui/layout_names.h"

namespace ui {

inline constexpr HandlerName kInputDisplayerLayerHandlers[] = {
    click("OnClickSpace"),
};
inline constexpr WidgetName kInputDisplayerLayerWidgets[] = {
    text("TextInput"),
    node("ImageBack"),
    node("Image_Cursor"),
    node("ImageBackMask"),
};
inline constexpr PanelNames kInputDisplayerLayerNames{
    "InputDisplayerLayer", kInputDisplayerLayerHandlers, kInputDisplayerLayerWidgets};

} // namespace ui
