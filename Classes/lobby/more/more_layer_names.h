#pragma once
// The handler and widget names that MoreLayer shares with its layouts.
#include "lobby/more/more_page_names.h"

namespace lobby {

inline constexpr ui::HandlerName kMoreLayerHandlers[] = {
    ui::click("OnClickHelp"),
    ui::click("OnClickGameList"),
    ui::click("OnClickGameRule"),
    ui::click("OnClickHis"),
    ui::click("OnClickButtonUpdate"),
};
inline constexpr ui::WidgetName kMoreLayerWidgets[] = {
    ui::node("ButtonUpdate"),
    ui::text("Text_tip"),
    ui::node("Image_updatehint"),
};
inline constexpr ui::PanelNames kMoreLayerNames{
    "MoreLayer", kMoreLayerHandlers, kMoreLayerWidgets, ui::based_on(kMorePageNames)};

} // namespace lobby
