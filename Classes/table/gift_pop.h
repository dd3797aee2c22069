#pragma once
// The pop-up over a head when its player receives gifts, shared by both tables: the light turns once in 5 s, the
// gift grows in over 1 s, "+count" fades in over 2 s, and the whole pop-up fades out after 3 s and hides.
namespace engine {
class BitmapText;
class Node;
} // namespace engine

namespace table {

inline constexpr float kGiftLightTurnSeconds = 5.0f;
inline constexpr float kGiftGrowSeconds = 1.0f;
inline constexpr float kGiftCountFadeSeconds = 2.0f;
inline constexpr float kGiftStaySeconds = 3.0f;
inline constexpr float kGiftFadeOutSeconds = 1.0f;

/// Plays the pop-up on `pop` with its parts (any may be null); a count below 1 does nothing.
void play_gift_pop(engine::Node* pop, engine::Node* light, engine::Node* gift, engine::BitmapText* count_label,
                   int count);

} // namespace table
