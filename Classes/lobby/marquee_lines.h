#pragma once
// The lines the marquees show: a player's broadcast in white, a system line in red, and the health advisory
// that opens the lobby marquee after a logon.
#include <string>

#include "core/data/broadcast_data.h"
#include "engine/base/geometry.h"

namespace lobby {

inline constexpr engine::Color3B kMarqueeWhite{255, 255, 255};
inline constexpr engine::Color3B kMarqueeRed{255, 96, 72};

inline constexpr const char* kHealthAdvisory =
    "《健康游戏忠告》抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。"
    "合理安排时间，享受健康生活。";

struct struct_marquee_line {
    std::string text;
    engine::Color3B colour;
};

/// "%s 说：%s" of nickname and text in white; from user id 0, "【系统消息】%s" of the text in red.
struct_marquee_line broadcast_line(const struct_broadcast_data& record);

} // namespace lobby
