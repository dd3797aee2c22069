#pragma once
// The handler and widget names that HisLayer shares with its layouts.
#include "lobby/more/more_page_names.h"

namespace lobby {

inline constexpr ui::HandlerName kHisLayerHandlers[] = {
    ui::click("OnClickReturn"),
};
inline constexpr ui::WidgetName kHisLayerWidgets[] = {
    ui::node("ImageContentBack"),
};
inline constexpr ui::PanelNames kHisLayerNames{
    "HisLayer", kHisLayerHandlers, kHisLayerWidgets, ui::based_on(kMorePageNames)};

} // namespace lobby
