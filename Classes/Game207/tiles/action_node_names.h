/*
 * Lists the click handlers and buttons by name, for ActionNode to share with its layout.
 */
#pragma once
// The handler and widget names that ActionNode shares with its layout.
#include "ui/layout_names.h"

namespace Game207 {

// These names must agree with the keys of ActionNode::kHandlers.
inline constexpr ui::HandlerName kActionNodeHandlers[] = {
    ui::click("OnClickChi"),
    ui::click("OnClickPeng"),
    ui::click("OnClickGang"),
    ui::click("OnClickHu"),
    ui::click("OnClickCancel"),
};
// The names must match kButtonNames in action_node.cpp, or a button would not be found.
inline constexpr ui::WidgetName kActionNodeWidgets[] = {
    ui::button("ButtonTong"),
    ui::button("ButtonWan"),
    ui::button("ButtonTiao"),
    ui::button("ButtonChi"),
    ui::button("ButtonTan"),
    ui::button("ButtonShao"),
    ui::button("ButtonPeng"),
    ui::button("ButtonGang"),
    ui::button("ButtonHu"),
    ui::button("ButtonCancel"),
};
inline constexpr ui::PanelNames kActionNodeNames{"ActionNode", kActionNodeHandlers, kActionNodeWidgets};

} // namespace Game207
