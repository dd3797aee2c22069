#pragma once
// The layout shells of the table: nodes that only wrap a layout file so that a parent layout can embed it as a
// typed child. They look nothing up and bind only the logging handlers.
#include "ui/layout_names.h"

namespace Game207 {

inline constexpr ui::PanelNames kWinLoseAnimNodeNames{"WinLoseAnimNode"};
inline constexpr ui::PanelNames kActionAnimNodeNames{"ActionAnimNode"};

} // namespace Game207
