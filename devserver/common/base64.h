#pragma once

#include <string>
#include <string_view>

namespace devserver {

/// Standard Base64 with padding, as the client decodes the nickname descriptors.
std::string base64_encode(std::string_view bytes);

} // namespace devserver
