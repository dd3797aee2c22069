#pragma once

#include "devserver/web/http_message.h"
#include "devserver/web/http_routes.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace devserver {

/// The regular file below `root` that a request path ("/FACE/207/10001_1.jpg") names, or nothing. The path is
/// percent-decoded and must be relative to the root in plain segments: no empty, "." or ".." segment and none
/// starting with '.', no backslash or NUL, and no symbolic link that leads out of the root.
std::optional<std::filesystem::path> resolve_hosted_file(const std::filesystem::path& root, std::string_view path);

/// GET of a file below `root`, with a content type by its extension; a path that names none gets the 404
/// envelope, another method 405.
HttpResponse answer_file_request(const std::filesystem::path& root, const HttpRequest& request);

/// Makes the routes serve the files below `root` for every path that no API handler takes.
void add_file_host(HttpRoutes& routes, std::filesystem::path root);

} // namespace devserver
