/*
 * Holds, as compile-time constants, the strings by which the layer and its layout have to agree,
 * and bundles both lists with the panel name "GameLayer" into one constant.
 */
#pragma once
// The handler and widget names that the mahjong table's controller layer shares with its layout.
#include "ui/layout_names.h"

namespace Game207 {

// ApplyLook is the one entry registered as an event instead of a click; the widget list has a
// check box of the same name.
inline constexpr ui::HandlerName kGameLayerHandlers[] = {
    ui::click("OnClickReady"),
    ui::click("OnClickChangeTable"),
    ui::click("OnClickCancelTuoGuan"),
    ui::click("OnClickChat"),
    ui::click("OnClickEmotion"),
    ui::click("OnClickShare"),
    ui::click("OnClickWinLose"),
    ui::click("OnClickMission"),
    ui::click("OnClickCapture"),
    ui::click("OnClickFriend"),
    ui::click("OnClickLook"),
    ui::click("OnClickDiss"),
    ui::event("OnEventApplyLook"),
};
// A name with %d is a pattern standing for a series of four numbered widgets, matching the four
// seats of the table.
inline constexpr ui::WidgetName kGameLayerWidgets[] = {
    ui::image("ImageBack"),
    ui::image("ImageBottom"),
    ui::button("ButtonChat"),
    ui::image("ImageChatRedPoint"),
    ui::button("ButtonFriend"),
    ui::image("ImageFriendRedPoint"),
    ui::button("ButtonLook"),
    ui::image("ImageLookRedPoint"),
    ui::button("ButtonDiss"),
    ui::button("ButtonReady"),
    ui::image("ImageReady%d").series(4),
    ui::bitmap_text("BMFontWinLose_%d").series(4),
    ui::image("ImageFan%d").series(4),
    ui::button("ButtonChangeTable"),
    ui::button("ButtonWinLose"),
    ui::button("ButtonCancelTuoGuan"),
    ui::check_box("CheckBoxApplyLook"),
    ui::button("ButtonShare"),
    ui::button("ButtonMission"),
    ui::button("ButtonCapture"),
    ui::image("ImageTimeBack"),
    ui::text("TextTime"),
    ui::image("ImageRoomInfoBack"),
    ui::text("TextRoomInfo"),
    ui::image("ImageDL"),
    ui::text("TextDelay"),
    ui::image("ImageLiuJu"),
    ui::panel_of("FileNode_mahanim%d", "ActionAnimNode").series(4),
};
// Built from the two arrays above, so they have to be declared before it.
inline constexpr ui::PanelNames kGameLayerNames{"GameLayer", kGameLayerHandlers, kGameLayerWidgets};

} // namespace Game207
