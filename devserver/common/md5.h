#pragma once
// The devserver's view of the shared MD5: whole strings at once, in either case of hexadecimal.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver {

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest md5(std::string_view data);
std::string md5_hex_lower(std::string_view data);
std::string md5_hex_upper(std::string_view data);

} // namespace devserver
