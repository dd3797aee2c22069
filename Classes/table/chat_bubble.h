#pragma once
// A chat text in its bubble, as both the seat bubbles and the history rows show it: the text wraps in an area
// 400 wide, and the bubble picture is the text's size plus a margin, never below a least height.
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Text;
} // namespace engine

namespace table {

inline constexpr float kChatTextWidth = 400;
inline constexpr float kChatBubbleMarginWidth = 52;
inline constexpr float kChatBubbleMarginHeight = 10;
inline constexpr float kSeatBubbleMinHeight = 200;
inline constexpr float kHistoryBubbleMinHeight = 300;

/// Gives `text` the 400-wide area that wraps and lets its height follow the text.
void prepare_chat_text(engine::Text* text);

/// The bubble of a rendered text size: + (52, 10), at least `min_height` high.
engine::Size chat_bubble_size(engine::Size text_size, float min_height);

/// Sets `content` into `text`, sizes the text to what it renders and `bubble` to the bubble around it; returns
/// the bubble's size (zero when `text` is null).
engine::Size fill_chat_bubble(engine::Text* text, engine::Node* bubble, const std::string& content, float min_height);

} // namespace table
