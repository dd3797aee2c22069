/*
 * Holds the tables of strings that tie RoomLayer's code to its layouts: which handlers a layout
 * may call and which widgets the panel looks up. Both tables are bundled into one PanelNames
 * constant, which RoomLayer exposes as kNames. Everything is constexpr and inline, so several
 * source files can include it and share one copy.
 */
#pragma once
// The handler and widget names that RoomLayer shares with its layouts.
#include "ui/layout_names.h"

namespace lobby {

// The strings must match the layout's callback names letter for letter. Only the plaza tabs use an
// event handler, which also receives an event number; the rest are plain clicks.
inline constexpr ui::HandlerName kRoomLayerHandlers[] = {
    ui::click("OnClickHelp"),       ui::click("OnClickSet"),     ui::click("OnClickReturn"),
    ui::click("OnClickBank"),       ui::click("OnClickShop"),    ui::click("OnClickAddGold"),
    ui::click("OnClickRank"),       ui::click("OnClickMission"), ui::click("OnClickMore"),
    ui::click("OnClickTM"),         ui::click("OnClickFriend"),  ui::click("OnClickSell"),
    ui::click("OnClickHeadSet"),    ui::click("OnClickNotice"),  ui::click("OnClickDaylist"),
    ui::click("OnClickService"),    ui::click("OnClickActive"),  ui::click("OnClickFCreate"),
    ui::click("OnClickFJoin"),      ui::click("OnClickFBill"),   ui::click("OnClickFGold"),
    ui::click("OnClickScrollText"), ui::event("OnEventPlaza"),
};
// Node names must match the layout exactly, and in() names the parent a widget belongs to. A
// clicked_by entry has no node name and is identified by its handler instead, so renaming such a
// handler, OnClickSet for example, means changing both tables.
inline constexpr ui::WidgetName kRoomLayerWidgets[] = {
    ui::node("Image_TopBack"),
    ui::panel_of("BroadcastNode", "ScrollTextNode"),
    ui::node("PanelUser"),
    ui::node("Image_background_function"),
    ui::check_box("CheckBoxGold"),
    ui::check_box("CheckBoxDiamond"),
    ui::check_box("CheckBoxMatch"),
    ui::node("Button_Active"),
    ui::node("ButtonFCreate"),
    ui::node("ButtonFJoin"),
    ui::node("ButtonFBill"),
    ui::node("ButtonFGold"),
    ui::image("ImageFJoinLogo").in("ButtonFJoin"),
    ui::text("TextNick").in("PanelUser"),
    ui::node("ImageGoldLogo").in("PanelUser"),
    ui::node("ImageDiamondLogo").in("PanelUser"),
    ui::text("TextGold").in("PanelUser"),
    ui::text("TextDiamond").in("PanelUser"),
    ui::node("ButtonHeadSet").in("PanelUser"),
    ui::clicked_by("OnClickAddGold").in("PanelUser"),
    ui::scroll_view("ScrollViewRoom"),
    ui::node("ButtonBank").in("Image_background_function"),
    ui::node("ButtonShop").in("Image_background_function"),
    ui::node("ButtonMission").in("Image_background_function"),
    ui::node("ButtonMore").in("Image_background_function"),
    ui::node("ButtonFriend").in("Image_background_function"),
    ui::clicked_by("OnClickDaylist").in("Image_background_function"),
    ui::node("ImageMoreHint").in("ButtonMore"),
    ui::node("Image_RedFlag_AF").in("ButtonFriend"),
    ui::node("ImageDayHint"),
    ui::node("ImageNoticeHint"),
    ui::node("Image_black"),
    ui::node("Image_background_more"),
    ui::node("ButtonRank").in("Image_background_more"),
    ui::node("ButtonSell").in("Image_background_more"),
    ui::image("ImageHead"),
    ui::clicked_by("OnClickService"),
    ui::clicked_by("OnClickSet"),
};
// Must follow both arrays, which it refers to. The first string equals RoomLayer::kClassName; keep
// the two the same.
inline constexpr ui::PanelNames kRoomLayerNames{"RoomLayer", kRoomLayerHandlers, kRoomLayerWidgets};

} // namespace lobby
