#pragma once
// The handler and widget names that LogonTypeLayer shares with its layouts.
#include "ui/layout_names.h"

namespace logon {

inline constexpr ui::WidgetName kLogonTypeLayerWidgets[] = {
    ui::node("ImageMask"),
};
inline constexpr ui::PanelNames kLogonTypeLayerNames{"LogonTypeLayer", {}, kLogonTypeLayerWidgets};

} // namespace logon
