#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// The GBK bytes of UTF-8 text, as the TCP servers send names; nothing when a character has no GBK form or
/// the text is not UTF-8.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

/// For the texts the servers themselves send: the GBK form, or an empty text (and a log line) when there is none.
std::string gbk_of(std::string_view utf8);

} // namespace devserver
