/*
 * Constant tables of UpdateLayer's three click names and its typed widget names, joined in one
 * PanelNames value; update_layer.cpp looks up the same widget strings on entering, so a rename has
 * to be made in both places.
 */
#pragma once
// The handler and widget names that UpdateLayer shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::HandlerName kUpdateLayerHandlers[] = {
    ui::click("OnOKButtonClick"),
    ui::click("OnClickClose"),
    ui::click("OnClickDownload"),
};
inline constexpr ui::WidgetName kUpdateLayerWidgets[] = {
    ui::node("ScrollViewUpdate"),
    ui::text("TextUpdateMsg"),
    ui::text("TextTitle"),
    ui::loading_bar("LoadingBarDownload"),
    ui::text("TextDownload"),
    ui::node("ImageDownload"),
    ui::node("Button_Confirm"),
    ui::node("ButtonClose"),
};
inline constexpr ui::PanelNames kUpdateLayerNames{"UpdateLayer", kUpdateLayerHandlers, kUpdateLayerWidgets};

} // namespace account
