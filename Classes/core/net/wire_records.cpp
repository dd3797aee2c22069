/*
 * Appends to payloads and reads or cuts texts without leaving the given bounds. What does not fit
 * is refused whole by append(), while gbk_fit() shortens to a character boundary.
 */
#include "core/net/wire_records.h"

#include <algorithm>

bool wire_payload::append(const void* data, int size, int limit) {
    // With 2040 bytes filled and a limit of 2048, 8 more fit and 9 are refused.
    if (size < 0 || size > room(limit) || (size > 0 && data == nullptr)) {
        return false;
    }
    if (size > 0) {
        std::memcpy(m_bytes.data() + m_size, data, static_cast<std::size_t>(size));
    }
    m_size += size;
    return true;
}

// A limit below the filled size gives 0: with 3000 bytes filled and a limit of 2048, not -952.
int wire_payload::room(int limit) const { return std::max(0, std::min(limit, kCapacity) - m_size); }

namespace wire {

std::size_t gbk_fit(std::string_view text, std::size_t slot_size) {
    if (slot_size == 0) {
        return 0;
    }
    const std::size_t most = std::min(text.size(), slot_size - 1);
    std::size_t fit = 0;
    while (fit < most) {
        // A lead byte (0x81-0xFE) starts a two-byte character; anything else is one byte.
        const auto byte = static_cast<unsigned char>(text[fit]);
        const std::size_t width = byte >= 0x81 && byte <= 0xFE ? 2 : 1;
        // Two double-byte characters in a slot of 4 leave 3 bytes beside the NUL; the first takes
        // 2, the second would reach 4, so the result is 2.
        if (fit + width > most) {
            break;
        }
        fit += width;
    }
    return fit;
}

std::string read_text(wire_bytes payload, std::size_t offset, std::size_t field) {
    // Also keeps the subtraction below from wrapping around.
    if (offset >= payload.size()) {
        return {};
    }
    const auto* begin = reinterpret_cast<const char*>(payload.data() + offset);
    return std::string(begin, strnlen(begin, std::min(field, payload.size() - offset)));
}

std::string read_counted_text(wire_bytes payload, std::size_t offset, std::size_t length) {
    // Length 0 must leave here, as length - 1 would wrap; length 1 is just the terminator and
    // gives an empty text.
    if (length == 0 || offset + length > payload.size()) {
        return {};
    }
    const auto* begin = reinterpret_cast<const char*>(payload.data() + offset);
    return std::string(begin, strnlen(begin, length - 1));
}

} // namespace wire
