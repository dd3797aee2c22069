/*
 * Hashes a whole string with a fresh instance of the shared MD5 class and copies the 16 bytes out;
 * the two text forms differ only in the digit table they pass to to_hex.
 */
#include "devserver/common/md5.h"

#include <algorithm>

#include "core/net/md5.h"

namespace devserver {
namespace {

std::string to_hex(const Md5Digest& digest, const char* digits) {
    std::string hex;
    hex.reserve(32);
    for (std::uint8_t byte : digest) {
        // The high half comes first: 0x9d gives '9', then 'd'.
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

} // namespace

Md5Digest md5(std::string_view data) {
    CMD5 digest;
    digest.update(data.data(), data.size());
    digest.final();
    Md5Digest out;
    std::copy(digest.digest(), digest.digest() + out.size(), out.begin());
    return out;
}

std::string md5_hex_lower(std::string_view data) { return to_hex(md5(data), "0123456789abcdef"); }

std::string md5_hex_upper(std::string_view data) { return to_hex(md5(data), "0123456789ABCDEF"); }

} // namespace devserver
