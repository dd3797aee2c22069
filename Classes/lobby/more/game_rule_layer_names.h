#pragma once
// The handler and widget names that GameRuleLayer shares with its layouts.
#include "lobby/more/more_page_names.h"

namespace lobby {

inline constexpr ui::HandlerName kGameRuleLayerHandlers[] = {
    ui::click("OnClickReturn"),
    ui::click("OnClickWLMJ"),
    ui::click("OnClickNiuNiu"),
};
inline constexpr ui::WidgetName kGameRuleLayerWidgets[] = {
    ui::node("ButtonWLMJ"),
    ui::node("ButtonNiuNiu"),
    ui::node("ImageContentBack"),
};
inline constexpr ui::PanelNames kGameRuleLayerNames{
    "GameRuleLayer", kGameRuleLayerHandlers, kGameRuleLayerWidgets, ui::based_on(kMorePageNames)};

} // namespace lobby
