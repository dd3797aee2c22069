#pragma once
// The pictures of the bull hands: a card face or the back, a card mode's name, a multiplier, the highlight.
#include <cstdint>
#include <string>

namespace Game103 {

inline constexpr const char* kCardPictureFolder = "res/scene_game103/cards/";
inline constexpr const char* kCardHighlightPicture = "res/scene_game103/cards/highlight.png";

/// The back (0x3E) or a card of suit 0-3 and rank 1-13.
bool IsCardPicture(std::uint8_t card);
/// "<folder><suit nibble><rank nibble>.png", lower-case hex: the king of suit 1 is ".../1d.png".
std::string CardPicture(std::uint8_t card);
/// "res/scene_game103/niu_<mode>.png".
std::string ModePicture(int mode);
inline constexpr int kMaxTimesPicture = 10;
/// The multipliers 1-10 have a picture.
inline bool HasTimesPicture(int times) { return times >= 1 && times <= kMaxTimesPicture; }
/// "res/scene_game103/<times>.png".
std::string TimesPicture(int times);

} // namespace Game103
