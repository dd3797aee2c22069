#pragma once

#include "devserver/web/http_routes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace devserver {

/// Where the file host keeps the loading picture of a version, as the client asks for it:
/// "/LOADING/207/startup_V<version>.jpg".
std::string loading_picture_path(std::string_view version);

/// The devserver's own loading picture: a JPEG of 1920 x 1080.
std::string_view built_in_loading_picture();

/// Serves the loading picture of `version` at its path: a file put there below `files_root` when there is one,
/// else the devserver's own picture.
void add_loading_picture(HttpRoutes& routes, const std::filesystem::path& files_root, const std::string& version);

} // namespace devserver
