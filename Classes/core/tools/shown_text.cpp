#include "core/tools/shown_text.h"

#include "core/tools/utf8_codec.h"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

/// The length of the well-formed character at the start of `rest`, or 0.
std::size_t character_length(std::string_view rest) {
    // UTF8_To_UCS4 reads up to the first byte that is no continuation byte: copy a few so that it stops inside.
    unsigned char head[8] = {};
    for (std::size_t i = 0; i < rest.size() && i < 7; ++i) head[i] = static_cast<unsigned char>(rest[i]);
    unsigned code = 0;
    const int length = UTF8_To_UCS4(head, code);
    if (length <= 0 || static_cast<std::size_t>(length) > rest.size()) return 0;
    if (length > 4 || UCS4_To_UTF8(code, nullptr) != length) return 0; // five or six bytes, or overlong
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return static_cast<std::size_t>(length);
}
} // namespace

std::string shown_text(std::string_view text, std::size_t max_characters) {
    text = text.substr(0, text.find('\0'));
    std::string out;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (characters == max_characters) {
            // Cut: the last character kept gives way to the ellipsis.
            if (max_characters == 0) return {};
            std::size_t lead = out.size() - 1;
            while (lead > 0 && (static_cast<unsigned char>(out[lead]) & 0xC0) == 0x80) --lead;
            out.resize(lead);
            out += kEllipsis;
            return out;
        }
        const std::size_t length = character_length(text.substr(at));
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
        ++characters;
    }
    return out;
}
