#pragma once
// A chat text in its bubble, as both the seat bubbles and the history rows show it: the text wraps in an area
// 400 wide, and the bubble is the text's size plus a margin, never below a least height. The bubble is the box
// that the seat and the history lay out; the paper drawn in it hugs the text, so that a short text under a tall
// least height still reads as a speech bubble rather than a tall narrow card.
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
/// The paper is never lower than a head beside it, nor than what the picture's corners and tail need, and it
/// leaves room above and below the text for the tail.
inline constexpr float kChatPaperMinHeight = 96;
inline constexpr float kChatPaperMarginHeight = 40;

/// Gives `text` the 400-wide area that wraps and lets its height follow the text.
void prepare_chat_text(engine::Text* text);

/// The bubble of a rendered text size: + (52, 10), at least `min_height` high.
engine::Size chat_bubble_size(engine::Size text_size, float min_height);

/// The paper in a bubble of `bubble` size around a rendered text: as wide as the bubble, the text's height plus
/// its margin and at least kChatPaperMinHeight, never higher than the bubble.
engine::Size chat_paper_size(engine::Size text_size, engine::Size bubble);

/// Sets `content` into `text`, sizes the text to what it renders, `bubble` to the bubble around it and `paper`
/// (when there is one) to the paper in it; a text stands in the middle of the bubble or paper that holds it.
/// Returns the bubble's size (zero when `text` is null).
engine::Size fill_chat_bubble(engine::Text* text, engine::Node* bubble, const std::string& content, float min_height,
                              engine::Node* paper = nullptr);

/// Moves `bubble` back inside the visible area by as much as what it draws (`paper`, else itself) stands past an
/// edge, so that a bubble over a head near the screen's edge still shows whole. `home` is where the layout put it.
void keep_chat_bubble_on_screen(engine::Node* bubble, engine::Node* paper, engine::Vec2 home);

} // namespace table
