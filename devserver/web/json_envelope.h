#pragma once

#include "devserver/web/http_message.h"

#include <string_view>

namespace devserver {

/// A reply in the API's envelope {"rescode", "resmsg"} with no data, sent with HTTP `status`.
HttpResponse envelope_response(int status, int rescode, std::string_view resmsg);

/// 404 for a path that no handler serves.
HttpResponse no_such_path(std::string_view path);

}  // namespace devserver
