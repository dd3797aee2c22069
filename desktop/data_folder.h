#pragma once
// The client's data folder: the player's database, pictures and downloads, for its owner's eyes only.
#include <string>

namespace desktop {

/// Creates the folder (with its parents) when it is missing and keeps it to its owner (0700): a folder of this
/// user that others may enter is narrowed, and the log says so. `error` says why when it is no folder after.
bool make_data_folder(const std::string& folder, std::string& error);

} // namespace desktop
