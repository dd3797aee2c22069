/*
 * Describes to the panel code which names the layout and MahLayer have in common. Two constant
 * tables list the handlers and the widgets with their kinds, and one PanelNames object joins them
 * under the class name, which MahLayer exposes as kNames.
 */
#pragma once
// The handler and widget names that MahLayer shares with its layout. Slot names carry the place first and then
// their indexes from 0; each place's slots are one series.
#include "ui/layout_names.h"

namespace Game207 {

// The same name must be bound to a method in MahLayer::kHandlers.
inline constexpr ui::HandlerName kMahLayerHandlers[] = {
    ui::touch("OnTouchHandMah"),
};
// The series lengths must agree with the array sizes in MahLayer: 14 for hand and shown slots, 30
// for discards, 8 for flowers, 4 for places, melds and tiles in a meld. A series of 14 for
// HandMah0_%d runs from HandMah0_0 to HandMah0_13.
inline constexpr ui::WidgetName kMahLayerWidgets[] = {
    ui::node("HandMah%dNode").series(4),   ui::image("HandMah0_%d").series(14),   ui::image("HandMah1_%d").series(14),
    ui::image("HandMah2_%d").series(14),   ui::image("HandMah3_%d").series(14),   ui::node("ComboMah%dNode").series(4),
    ui::image("ComboMah0_0_%d").series(4), ui::image("ComboMah0_1_%d").series(4), ui::image("ComboMah0_2_%d").series(4),
    ui::image("ComboMah0_3_%d").series(4), ui::image("ComboMah1_0_%d").series(4), ui::image("ComboMah1_1_%d").series(4),
    ui::image("ComboMah1_2_%d").series(4), ui::image("ComboMah1_3_%d").series(4), ui::image("ComboMah2_0_%d").series(4),
    ui::image("ComboMah2_1_%d").series(4), ui::image("ComboMah2_2_%d").series(4), ui::image("ComboMah2_3_%d").series(4),
    ui::image("ComboMah3_0_%d").series(4), ui::image("ComboMah3_1_%d").series(4), ui::image("ComboMah3_2_%d").series(4),
    ui::image("ComboMah3_3_%d").series(4), ui::image("Arrow_0_%d").series(4),     ui::image("Arrow_1_%d").series(4),
    ui::image("Arrow_2_%d").series(4),     ui::image("Arrow_3_%d").series(4),     ui::node("MingMah%dNode").series(4),
    ui::image("MingMah0_%d").series(14),   ui::image("MingMah1_%d").series(14),   ui::image("MingMah2_%d").series(14),
    ui::image("MingMah3_%d").series(14),   ui::node("PlayedMah%dNode").series(4), ui::image("PlayedMah0_%d").series(30),
    ui::image("PlayedMah1_%d").series(30), ui::image("PlayedMah2_%d").series(30), ui::image("PlayedMah3_%d").series(30),
    ui::node("HuaMah%dNode").series(4),    ui::image("HuaMah0_%d").series(8),     ui::image("HuaMah1_%d").series(8),
    ui::image("HuaMah2_%d").series(8),     ui::image("HuaMah3_%d").series(8),     ui::image("FanPaiMah"),
    ui::image("PlayingMah%d").series(4),   ui::image("PlayingMahAction"),         ui::image("ImageHu%d").series(4),
    ui::image("ImageArrow_%d").series(4),
};
// The first string equals MahLayer::kClassName, so the two should change together.
inline constexpr ui::PanelNames kMahLayerNames{"MahLayer", kMahLayerHandlers, kMahLayerWidgets};

} // namespace Game207
