#pragma once
// The picture files of the tiles and of the marks around them.
#include <cstdint>
#include <string>

namespace Game207 {

inline constexpr const char* kMahMaskPicture = "res/rvmj/handmah_mask.png";
inline constexpr const char* kMahBackPicture = "res/rvmj/2/mingmah_00.png";
inline constexpr const char* kHuSelfDrawnPicture = "res/rvmj/winlose/rezimo.png";
inline constexpr const char* kHuOnDiscardPicture = "res/rvmj/winlose/rehu.png";

/// An own concealed tile: suit and value as hexadecimal digits ("handmah_ff.png" for the just-discarded gap).
std::string HandMahPicture(std::uint8_t tile);
/// A face-up tile at a place; the top place shares the bottom's upright pictures.
std::string MingMahPicture(int place, std::uint8_t tile);
/// The meld arrow pointing toward a place (0 up, 1 right, 2 down, 3 left).
std::string ArrowPicture(int place);
/// The arrow of a won-on-discard mark toward the discarder's place.
std::string HuArrowPicture(int place);

} // namespace Game207
