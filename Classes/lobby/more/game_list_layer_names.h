#pragma once
// The handler and widget names that GameListLayer shares with its layouts.
#include "lobby/more/more_page_names.h"

namespace lobby {

inline constexpr ui::HandlerName kGameListLayerHandlers[] = {
    ui::click("OnClickReturn"),
    ui::click("OnClickKRVMJ"),
    ui::click("OnClickYBDDZ"),
};
inline constexpr ui::PanelNames kGameListLayerNames{
    "GameListLayer", kGameListLayerHandlers, {}, ui::based_on(kMorePageNames)};

} // namespace lobby
