#pragma once
// The handler and widget names that RoomNode shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

inline constexpr ui::HandlerName kRoomNodeHandlers[] = {
    ui::click("OnClickRoom"),
};
inline constexpr ui::WidgetName kRoomNodeWidgets[] = {
    ui::text("TextName"),
    ui::button("ButtonRoom"),
    ui::text("TextDesc"),
    ui::text("TextDesc2"),
    ui::image("ImageLogo"),
    ui::image("ImageLevel"),
};
inline constexpr ui::PanelNames kRoomNodeNames{"RoomNode", kRoomNodeHandlers, kRoomNodeWidgets};

} // namespace lobby
