#include "core/tools/url_codec.h"

#include <cstring>
#include <vector>

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

bool kept_as_is(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && std::strchr("-_.!~*'()", c) != nullptr;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

unsigned UrlEncode(const char* in, char* out, unsigned size) {
    if (size == 0) return 0;
    unsigned n = 0;
    for (const char* p = in; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (c == ' ' || kept_as_is(c)) {
            if (n + 1 >= size) break;
            out[n++] = c == ' ' ? '+' : static_cast<char>(c);
        } else {
            if (n + 3 >= size) break;
            out[n++] = '%';
            out[n++] = kHexUpper[c >> 4];
            out[n++] = kHexUpper[c & 0x0F];
        }
    }
    out[n] = '\0';
    return n;
}

std::string UrlEncodeString(const std::string& text) {
    std::string out(3 * std::strlen(text.c_str()) + 3, '\0');
    out.resize(UrlEncode(text.c_str(), out.data(), static_cast<unsigned>(out.size())));
    return out;
}

int UrlDecode(const char* in, char* out) {
    int n = 0;
    for (const char* p = in; *p; ++p) {
        if (*p == '+') {
            out[n++] = ' ';
        } else if (*p == '%') {
            int high = hex_value(p[1]);
            int low = high < 0 ? -1 : hex_value(p[2]);
            if (low < 0) {
                out[n++] = '?';
            } else {
                out[n++] = static_cast<char>(high * 16 + low);
                p += 2;
            }
        } else {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
    return n;
}

std::string UrlDecodeString(const std::string& text) {
    std::vector<char> out(std::strlen(text.c_str()) + 1);
    int n = UrlDecode(text.c_str(), out.data());
    return std::string(out.data(), static_cast<std::size_t>(n));
}
