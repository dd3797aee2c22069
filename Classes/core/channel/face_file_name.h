#pragma once
// Avatar file names: an avatar's address ends in a file name whose leading decimal number is its user's id, and
// the file lies under that name in the avatar folder. Engine-free.
#include <optional>
#include <string>
#include <string_view>

/// The text after the last '/' of an address; nothing without a '/'.
std::optional<std::string> face_file_name(std::string_view address);

/// The leading decimal number of a file name ("10001_2.jpg" gives 10001); nothing when it does not start with
/// a digit or the number does not fit an int.
std::optional<int> face_user_id(std::string_view file_name);

/// Whether a name from outside may become a file of the avatar folder: 1 to 128 letters, digits, '.', '_' or
/// '-', not starting with '.'. Anything else could leave the folder or name a folder.
bool is_safe_face_file_name(std::string_view file_name);
