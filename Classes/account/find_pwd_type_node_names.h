#pragma once
// The handler and widget names that FindPwdTypeNode shares with its layouts.
#include "ui/layout_names.h"

namespace account {

inline constexpr ui::PanelNames kFindPwdTypeNodeNames{"FindPwdTypeNode"};

} // namespace account
