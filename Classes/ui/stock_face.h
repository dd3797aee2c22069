#pragma once
// The stock head pictures a face number names. Only numbers 1 to 18 have a picture; every caller that shows a
// face number goes through here so that any other number falls back to the caller's default head.
#include <string>

namespace ui {

inline constexpr int kStockFaceCount = 18;

/// "res/scene_room/userinfo/user2_NN.png" for face 1-18; empty for 0 (no stock face) and, with a log line
/// naming `who`, for any other number.
std::string stock_face_picture(int face_id, const char* who);

/// The stock picture of `face_id`, or `fallback` where it has none.
std::string stock_face_or(int face_id, const std::string& fallback, const char* who);

} // namespace ui
