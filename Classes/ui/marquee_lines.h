#pragma once
// What the broadcast rows and the marquees show of a line: its nickname and words bounded and made
// showable, and the marquee line, a player's in white, a system line in red.
#include <cstddef>
#include <string>

#include "core/data/broadcast_data.h"
#include "engine/base/geometry.h"

namespace ui {

inline constexpr engine::Color3B kMarqueeWhite{255, 255, 255};
inline constexpr engine::Color3B kMarqueeRed{255, 96, 72};

/// The most characters shown of a nickname and of a line's words; a relay may carry more.
inline constexpr std::size_t kShownNickCharacters = 32;
inline constexpr std::size_t kShownWordsCharacters = 256;

/// The nickname and the words as shown (`shown_text`: up to a NUL, broken UTF-8 replaced, bounded).
std::string shown_nick(const struct_broadcast_data& record);
std::string shown_words(const struct_broadcast_data& record);

struct struct_marquee_line {
    std::string text;
    engine::Color3B colour;
};

/// "%s 说：%s" of nickname and words in white; from user id 0, "【系统消息】%s" of the words in red.
struct_marquee_line broadcast_line(const struct_broadcast_data& record);

} // namespace ui
