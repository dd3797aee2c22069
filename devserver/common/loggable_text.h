#pragma once

#include <string>
#include <string_view>

namespace devserver {

/// What stands in a log line for a secret value.
inline constexpr std::string_view kMaskedValue = "***";

/// True for the names of values that never reach the log: passwords and their digests, tokens, SMS codes.
bool is_secret_name(std::string_view name);

/// A request target as it may be logged: the value of every query item with a secret name (after
/// percent-decoding, in any case) is `kMaskedValue`; the rest stands as it came.
std::string loggable_target(std::string_view target);

/// A client's JSON text as it may be logged: the value of every member with a secret name is `kMaskedValue`,
/// also in a text that does not parse or is cut short; the rest stands as it came.
std::string loggable_json(std::string_view text);

} // namespace devserver
