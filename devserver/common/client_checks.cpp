/*
 * Pure yes-or-no checks on the form of client values, with no state and no lookups; the caller
 * decides how to refuse.
 */
#include "devserver/common/client_checks.h"

#include "devserver/common/product_constants.h"

namespace devserver {

bool is_md5_hex(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               // Capitals fail, so a digest can be compared with a stored lower-case one as plain
               // text.
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool is_client_versions(const tagClientVersions& versions, bool version_zero_allowed) {
    // All four identifiers must match exactly; only the version is open, and 0 passes just when
    // the caller allows it.
    return versions.device_type == kDeviceType && versions.area_id == static_cast<std::uint32_t>(kAreaId) &&
           versions.channel_id == static_cast<std::uint32_t>(kChannelId) &&
           versions.kind_id == static_cast<std::uint32_t>(kClientKindId) &&
           (versions.version > 0 || version_zero_allowed);
}

bool is_account_name(std::string_view text) {
    return text.size() >= 6 && text.size() <= 31 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

bool is_phone_number(std::string_view text) {
    return text.size() == 11 && text[0] == '1' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_printable_text(std::string_view text, std::size_t most) {
    // Empty text needs its own test because all_of is true for no characters. Bytes from 0x80 up
    // fail whether char is signed or not.
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

} // namespace devserver
