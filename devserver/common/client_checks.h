#pragma once
// What every server checks in what a client sends: the values our client always puts in its records.

#include "core/net/logon_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace devserver {

/// 32 lower-case hexadecimal characters, as the client writes every digest.
bool is_md5_hex(std::string_view text);

/// Device type 2, area 1, channel 1 and the app's kind 207. The version must be above 0, unless
/// `version_zero_allowed` (a guest logon while the app is newer than the business version).
bool is_client_versions(const tagClientVersions& versions, bool version_zero_allowed);

/// Letters and digits, 6 to 31 of them: the names a registration may take.
bool is_account_name(std::string_view text);

/// 11 digits starting with 1.
bool is_phone_number(std::string_view text);

/// Printable ASCII, 1 to `most` characters.
bool is_printable_text(std::string_view text, std::size_t most);

template <std::size_t N>
bool all_zero(const std::uint8_t (&bytes)[N]) {
    return std::all_of(bytes, bytes + N, [](std::uint8_t b) { return b == 0; });
}

} // namespace devserver
