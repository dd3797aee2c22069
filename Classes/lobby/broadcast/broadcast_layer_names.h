/*
 * Two constexpr tables, one of handler names marked as click or event and one of widget names
 * marked by kind, are bundled with the class name into a single PanelNames value that describes
 * the whole layout.
 */
#pragma once
// The handler and widget names that BroadcastLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kBroadcastLayerHandlers[] = {
    ui::click("OnBtnSend"),
    ui::click("OnClickClose"),
    ui::click("OnClickSpace"),
    ui::event("OnEventInput"),
};
inline constexpr ui::WidgetName kBroadcastLayerWidgets[] = {
    ui::node("ImageBack").direct_child(),
    ui::node("Image_Broadcast_Back"),
    ui::list_view("ListView_Message"),
    ui::text_field("TextField_Input"),
    ui::node("Button_Send"),
    ui::node("TextEmpty"),
};
inline constexpr ui::PanelNames kBroadcastLayerNames{"BroadcastLayer", kBroadcastLayerHandlers, kBroadcastLayerWidgets};

} // namespace lobby
