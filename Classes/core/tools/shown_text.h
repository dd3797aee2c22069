#pragma once
// Text from a server or a file as a widget shows it, whatever bytes it holds.
#include <cstddef>
#include <string>
#include <string_view>

/// `text` up to its first NUL, with every byte that starts no well-formed UTF-8 character (overlong forms,
/// surrogates and code points past U+10FFFF included) replaced by U+FFFD, and at most `max_characters`
/// characters: a longer text keeps the first `max_characters` - 1 and ends in "…".
std::string shown_text(std::string_view text, std::size_t max_characters);
