#pragma once
// URL encoding of query values: a space becomes '+', ASCII letters, digits and "-_.!~*'()" stay, every other
// byte becomes '%' and two upper-case hexadecimal digits. Input ends at its first NUL.
#include <string>

/// Encodes `in` into `out`, which holds `size` bytes, always NUL-terminated when `size` > 0. An escape that does
/// not fit whole is left out together with everything after it. Returns the length written.
unsigned UrlEncode(const char* in, char* out, unsigned size);
std::string UrlEncodeString(const std::string& text);

/// '+' becomes a space, '%' and two hexadecimal digits (either case) that byte, a '%' without two of them '?'
/// (what follows it is decoded normally); the rest is copied. `out` needs strlen(in) + 1 bytes: decoding never
/// lengthens. NUL-terminated; returns the length written.
int UrlDecode(const char* in, char* out);
std::string UrlDecodeString(const std::string& text);
