#pragma once
// The lines the marquees show: a player's broadcast in white, a system line in red.
#include <string>

#include "core/data/broadcast_data.h"
#include "engine/base/geometry.h"

namespace lobby {

inline constexpr engine::Color3B kMarqueeWhite{255, 255, 255};
inline constexpr engine::Color3B kMarqueeRed{255, 96, 72};

struct struct_marquee_line {
    std::string text;
    engine::Color3B colour;
};

/// "%s 说：%s" of nickname and text in white; from user id 0, "【系统消息】%s" of the text in red.
struct_marquee_line broadcast_line(const struct_broadcast_data& record);

} // namespace lobby
