/*
 * Copies request targets and JSON texts for the log while replacing the values of secret names.
 * Both paths decide by is_secret_name, after undoing the escapes that could disguise a name:
 * percent-encoding in a query, backslash escapes in JSON. The JSON side scans strings and brackets
 * instead of parsing, so it also works on broken or cut input.
 */
#include "devserver/common/loggable_text.h"

#include "devserver/common/query_string.h"

#include <algorithm>
#include <cctype>

namespace devserver {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The digit's value from 0 to 15, or -1 for a character that is not hexadecimal.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

/// Reads the JSON string that opens at `text[at]` (a '"'); returns the index just past its closing quote (or the
/// end of a cut text) and its ASCII content in `content`, other characters standing as '?'.
std::size_t read_string(std::string_view text, std::size_t at, std::string& content) {
    content.clear();
    std::size_t i = at + 1;
    while (i < text.size() && text[i] != '"') {
        if (text[i] != '\\') {
            content += text[i++];
            continue;
        }
        // The text was cut right after a backslash.
        if (i + 1 >= text.size()) return text.size();
        // Four digits must follow the 'u'. If the text ends sooner, the escape is taken as a plain
        // one below and the scan goes on.
        if (text[i + 1] == 'u' && i + 5 < text.size()) {
            int value = 0;
            for (std::size_t k = i + 2; k < i + 6 && value >= 0; ++k) {
                const int digit = hex_digit(text[k]);
                value = digit < 0 ? -1 : value * 16 + digit;
            }
            content += value >= 0 && value < 0x80 ? static_cast<char>(value) : '?';
            i += 6;
        } else {
            // The character after the backslash stands for itself, so \" adds a quote without
            // ending the string.
            content += text[i + 1];
            i += 2;
        }
    }
    // Without a closing quote `i` is already the size, and the minimum keeps the result within the
    // text.
    return std::min(i + 1, text.size());
}

std::size_t skip_space(std::string_view text, std::size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

/// The end of the value that starts at `text[at]`: past a string's closing quote, else before the next
/// ',', '}' or ']' (a nested object or list of a secret goes whole).
std::size_t value_end(std::string_view text, std::size_t at) {
    // `at` must lie inside the text. In {"a":[1,2]},"b" the depth goes 1, 2, 1, 0, and the scan
    // stops at the comma before "b".
    std::string ignored;
    if (text[at] == '"') return read_string(text, at, ignored);
    int depth = 0;
    std::size_t i = at;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Skips the string whole, so brackets and commas inside it do not count; the loop's
            // own increment makes up for the 1.
            i = read_string(text, i, ignored) - 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']' || c == ',') {
            if (depth == 0) break;
            if (c != ',') --depth;
        }
    }
    return i;
}

} // namespace

bool is_secret_name(std::string_view name) {
    const std::string key = lower(name);
    // "pass" and "token" match anywhere in the name, "code" only as the whole of it, so a name
    // like "errcode" keeps its value in the log.
    return key.find("pass") != std::string::npos || key.find("token") != std::string::npos || key == "code";
}

std::string loggable_target(std::string_view target) {
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) return std::string(target);
    std::string out(target.substr(0, question + 1));
    std::string_view query = target.substr(question + 1);
    for (;;) {
        const std::size_t end = query.find('&');
        // For the last item `end` is npos, and substr then takes all that is left.
        const std::string_view item = query.substr(0, end);
        const std::size_t equals = item.find('=');
        const std::string_view key = item.substr(0, equals);
        // A key that cannot be decoded is judged as it stands. An item without '=' has no value to
        // mask and is copied whole.
        if (equals != std::string_view::npos && is_secret_name(percent_decode(key).value_or(std::string(key)))) {
            out.append(key).append("=").append(kMaskedValue);
        } else {
            out.append(item);
        }
        if (end == std::string_view::npos) break;
        out += '&';
        query = query.substr(end + 1);
    }
    return out;
}

// Each string is treated as a possible name and counts as one only if a colon follows. {"Token":
// "ab", "n": 1} becomes {"Token": "***", "n": 1}.
std::string loggable_json(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string name;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out += text[i++];
            continue;
        }
        const std::size_t after = read_string(text, i, name);
        out.append(text.substr(i, after - i));
        i = after;
        const std::size_t colon = skip_space(text, i);
        // `i` still points just past the string, so the main loop copies the spaces and whatever
        // follows.
        if (colon >= text.size() || text[colon] != ':' || !is_secret_name(name)) continue;
        const std::size_t value = skip_space(text, colon + 1);
        out.append(text.substr(i, value - i));
        if (value >= text.size()) break;
        const bool quoted = text[value] == '"';
        // The mask is quoted only if the value was, so a number or an object becomes a bare ***.
        out.append(quoted ? "\"" : "").append(kMaskedValue).append(quoted ? "\"" : "");
        i = value_end(text, value);
    }
    return out;
}

} // namespace devserver
