#pragma once
// The handler and widget names that HelpLayer shares with its layouts.
#include "lobby/more/more_page_names.h"

namespace lobby {

inline constexpr ui::HandlerName kHelpLayerHandlers[] = {
    ui::click("OnClickChat"),
    ui::click("OnClickQQ"),
    ui::click("OnClickPay"),
    ui::click("OnClickGroup"),
    ui::click("OnClickGroup2"),
};
inline constexpr ui::PanelNames kHelpLayerNames{"HelpLayer", kHelpLayerHandlers, {}, ui::based_on(kMorePageNames)};

} // namespace lobby
