/*
 * Checks typed text byte by byte against plain ASCII ranges, independent of the locale, and
 * replaces a key throughout a text.
 */
#include "core/tools/class_tools.h"

namespace {

bool ascii_letter_or_digit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool class_tools::have_special_characters(const std::string& text) {
    for (unsigned char c : text) {
        // Bytes from 0x80 up pass, so Chinese text in UTF-8 does not count as special.
        if (c < 0x80 && !ascii_letter_or_digit(c)) return true;
    }
    return false;
}

bool class_tools::is_simple_characters(const std::string& text) {
    for (unsigned char c : text) {
        // An empty text has no byte to refuse and so passes.
        if (!ascii_letter_or_digit(c)) return false;
    }
    return true;
}

bool class_tools::is_phone_characters(const std::string& text) {
    if (text.size() != 11) return false;
    for (unsigned char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string class_tools::string_replace_key(const std::string& text, const std::string& key, const std::string& value) {
    // An empty key would match at `from` without ever moving it on, and the loop would not end.
    if (key.empty()) return text;
    // Scanning on after each inserted value is one left-to-right pass over the original text.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(key, from)) != std::string::npos; from = at + key.size()) {
        out.append(text, from, at - from);
        out += value;
    }
    out.append(text, from, std::string::npos);
    return out;
}
