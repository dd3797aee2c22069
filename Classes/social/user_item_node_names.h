/*
 * Constant tables list the row's callbacks and widgets by name and kind, and the last constant
 * bundles both with the class name into the one PanelNames that the row class takes as its
 * `kNames`.
 */
#pragma once
// The handler and widget names that UserItemNode shares with its layouts.
#include "ui/layout_names.h"

namespace social {

// The click entries name methods that take only the sender; the event entry names one that also
// takes an int event.
inline constexpr ui::HandlerName kUserItemNodeHandlers[] = {
    ui::click("OnBtnAdd"),
    ui::click("OnBtnAction"),
    ui::click("OnClickItem"),
    ui::event("OnItemSelected"),
};
inline constexpr ui::WidgetName kUserItemNodeWidgets[] = {
    ui::image("ImageBack"),
    ui::image("Image_online"),
    ui::image("Image_gold"),
    ui::image("Image_Diamond"),
    ui::image("Image_head"),
    ui::image("Image_RedFlag_HB"),
    ui::text("Text_nickname"),
    ui::text("Text_gold"),
    ui::text("Text_Diamond"),
    ui::text("Text_HisMessage"),
    ui::text("Text_MessageTime"),
    ui::text("Text_AddFriendTitle"),
    ui::text("Text_Postion"),
    ui::button("Button_Add"),
    ui::button("Button_Action"),
    ui::check_box("CheckBox_FriendItem"),
};
inline constexpr ui::PanelNames kUserItemNodeNames{"UserItemNode", kUserItemNodeHandlers, kUserItemNodeWidgets};

} // namespace social
