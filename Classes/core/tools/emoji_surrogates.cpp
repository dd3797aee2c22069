/*
 * Converts text between two ways of writing characters above U+FFFF: as one four-byte UTF-8
 * sequence, or as two surrogates each encoded on its own. Both directions walk the text one
 * decoded character at a time and build a new string, copying ordinary characters and undecodable
 * bytes unchanged.
 */
#include "core/tools/class_tools.h"

namespace {

constexpr unsigned kSurrogateFirst = 0xD800, kHighSurrogateLast = 0xDBFF;
constexpr unsigned kLowSurrogateFirst = 0xDC00, kSurrogateLast = 0xDFFF;

bool is_surrogate(unsigned code) { return code >= kSurrogateFirst && code <= kSurrogateLast; }

void put(std::string& out, unsigned code) {
    unsigned char bytes[6];
    int n = UCS4_To_UTF8(code, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n));
}

} // namespace

std::string class_tools::check_emoji_ios(const std::string& text) {
    // c_str() ends in NUL, which is no continuation byte: a sequence is never read past the end.
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    const std::size_t n = text.size();
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        unsigned first = 0;
        auto length = static_cast<std::size_t>(UTF8_To_UCS4(p + i, first));
        if (length == 0) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        unsigned second = 0;
        std::size_t second_length = 0;
        if (is_surrogate(first) && i + length < n) {
            second_length = static_cast<std::size_t>(UTF8_To_UCS4(p + i + length, second));
        }
        // Reached by ordinary characters, and by a surrogate that ends the text or stands before
        // an undecodable byte: copied as it is.
        if (second_length == 0) {
            out.append(text, i, length);
        } else if (first <= kHighSurrogateLast && second >= kLowSurrogateFirst && second <= kSurrogateLast) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0xF400 | 0x200 = 0xF600, plus
            // 0x10000 is U+1F600.
            put(out, (((first & 0x3FF) << 10) | (second & 0x3FF)) + 0x10000);
        } else {
            // No pair: the first surrogate is dropped and the character after it is kept.
            put(out, second);
        }
        i += length + second_length;
    }
    return out;
}

std::string class_tools::check_emoji_android(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    const std::size_t n = text.size();
    std::string out;
    // The worst growth is four bytes becoming two three-byte surrogates, hence half as much again.
    out.reserve(n + n / 2);
    for (std::size_t i = 0; i < n;) {
        unsigned code = 0;
        auto length = static_cast<std::size_t>(UTF8_To_UCS4(p + i, code));
        if (length == 0) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        // Only a real supplementary code point has surrogates; an over-long four-byte form of a smaller one
        // is copied as it stands.
        if (length == 4 && code >= 0x10000 && code <= 0xEFFFF) {
            // 0xD7C0 is 0xD800 less 0x40, the 0x10000 offset shifted down by ten: 0x1F600 gives
            // 0x7D + 0xD7C0 = 0xD83D.
            put(out, (code >> 10) + 0xD7C0);
            put(out, (code & 0x3FF) | kLowSurrogateFirst);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}
