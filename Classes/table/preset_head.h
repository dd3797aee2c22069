#pragma once
// The preset picture of a table head, shared by both tables: the stock face of the user's face id, else the
// default head of the gender. The stock holds faces 1 to kPresetFaceCount; any other id has no picture.
#include <string>

namespace table {

inline constexpr int kPresetFaceCount = 18;

/// "res/scene_room/userinfo/user2_%02d.png" for a stock face; else `man` when `gender` is not 0, else `woman`.
/// A face id that is neither 0 nor a stock face falls back with a log line naming the user.
std::string preset_head_picture(int user_id, int face_id, int gender, const char* man, const char* woman);

} // namespace table
