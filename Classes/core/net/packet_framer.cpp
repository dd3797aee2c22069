/*
 * Collects stream bytes in one fixed buffer and hands out whole packets from its front. Bytes
 * enter through append, or through tail and commit; peek judges the front packet and take removes
 * it. A refused header stays in place, blocking take until the buffer is cleared or the limits
 * change.
 */
#include "core/net/packet_framer.h"

#include <algorithm>
#include <cstring>

packet_framer::packet_framer(int min_size, int max_size) : m_min_size(min_size), m_max_size(max_size) {}

void packet_framer::set_size_limits(int min_size, int max_size) {
    m_min_size = min_size;
    m_max_size = max_size;
}

void packet_framer::commit(int count) { m_fill += std::clamp(count, 0, free_space()); }

int packet_framer::append(const unsigned char* data, int size) {
    const int taken = std::clamp(size, 0, free_space());
    if (taken > 0) {
        std::memcpy(tail(), data, static_cast<std::size_t>(taken));
        m_fill += taken;
    }
    return taken;
}

packet_framer::state packet_framer::peek() const {
    // Size and kind lie in the first four bytes, so a bad header is refused before all 8 have
    // arrived.
    if (m_fill < 4) {
        return state::incomplete;
    }
    const int size = load_le16(m_buffer.data());
    if (m_buffer[3] != kPacketKind || size < m_min_size || size > m_max_size) {
        return state::refused;
    }
    return size <= m_fill ? state::ready : state::incomplete;
}

int packet_framer::take(unsigned char* out, int capacity) {
    if (peek() != state::ready) {
        return 0;
    }
    const int size = load_le16(m_buffer.data());
    if (size > capacity) {
        return 0;
    }
    std::memcpy(out, m_buffer.data(), static_cast<std::size_t>(size));
    m_fill -= size;
    // Source and target may overlap, which memcpy does not allow.
    std::memmove(m_buffer.data(), m_buffer.data() + size, static_cast<std::size_t>(m_fill));
    return size;
}
