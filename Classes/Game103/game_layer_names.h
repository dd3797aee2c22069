/*
 * Lists the click handlers and widgets that the layout refers to by text, and bundles both lists
 * into the one constant that GameLayer exposes as kNames. The names are plain strings, so the
 * compiler does not notice when one no longer matches the layout.
 */
#pragma once
// The handler and widget names that the bull table's controller layer shares with its layout.
#include "ui/layout_names.h"

namespace Game103 {

// Case matters in these strings, and they are not always spelled like the methods: onClickNiu here
// starts with a small letter, while the method is OnClickNiu.
inline constexpr ui::HandlerName kGameLayerHandlers[] = {
    ui::click("OnBtnChatClick"),
    ui::click("OnClickCapture"),
    ui::click("onClickNiu"),
    ui::click("onClickNoNiu"),
    ui::click("OnClickHint"),
    ui::click("OnClickReady"),
    ui::click("OnClickChange"),
    ui::click("OnClickRob"),
    ui::click("OnClickNoRob"),
    ui::click("OnClickReward"),
};
// An entry with %d and series(4) stands for one widget per seat. GameLayer sizes its arrays by
// GAME_PLAYER, so a change in the number of seats has to be made in both places.
inline constexpr ui::WidgetName kGameLayerWidgets[] = {
    ui::image("Image_bg"),
    ui::image("Image_table"),
    ui::image("Image_wait"),
    ui::image("banker_ani"),
    ui::panel_of("HeadNode_%d", "HeadNode").series(4),
    ui::image("Ready_%d").series(4),
    ui::image("NoRob_%d").series(4),
    ui::panel_of("ChipNode_%d", "ChipNode").series(4),
    ui::panel_of("ResultNum_%d", "ResultNumerNode").series(4),
    ui::panel_of("HandCard_%d", "HandNode").series(4),
    ui::panel_of("Clock_%d", "ClockNode").series(4),
    ui::panel_of("Clock", "ClockNode"),
    ui::panel_of("Calculate", "CalculateNode"),
    ui::any_widget("StartPanel"),
    ui::button("Button_OK").in("StartPanel"),
    ui::button("Button_changeroom").in("StartPanel"),
    ui::any_widget("BankerPanel"),
    ui::button("Button_rob").in("BankerPanel"),
    ui::button("Button_norob").in("BankerPanel"),
    ui::any_widget("NiuPanel"),
    ui::button("Button_niu").in("NiuPanel"),
    ui::button("Button_noniu").in("NiuPanel"),
    ui::button("Button_tishi").in("NiuPanel"),
    ui::button("Button_reward"),
    ui::image("ImageTimeBack"),
    ui::text("TextTime"),
    ui::image("ImageDL"),
    ui::text("TextDelay"),
    ui::button("ButtonCapture"),
    ui::panel_of("GameMissionNode", "MissionNode"),
};
inline constexpr ui::PanelNames kGameLayerNames{
    "GameLayer", kGameLayerHandlers, kGameLayerWidgets, {}, "GameScene103/"};

} // namespace Game103
