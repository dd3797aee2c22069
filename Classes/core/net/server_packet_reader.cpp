/*
 * Cuts one client's byte stream into packets with the framer and decodes each in m_packet. A
 * refusal is sticky: next() repeats it until reset().
 */
#include "core/net/server_packet_reader.h"

server_packet_reader::server_packet_reader(server_packet_codec& codec)
    : m_codec(codec), m_framer(kPacketHeadSize + kPacketKeySize, kMaxFirstPacketSize) {}

void server_packet_reader::reset() {
    m_codec.reset();
    m_framer.clear();
    m_framer.set_size_limits(kPacketHeadSize + kPacketKeySize, kMaxFirstPacketSize);
    m_refused = false;
}

server_packet_reader::status server_packet_reader::next(received_packet& out) {
    if (m_refused) {
        return status::refused;
    }
    // Only the first packet carries the key, so only it may be 4 bytes longer.
    if (m_codec.has_client_key()) {
        // Has to precede peek(), so that the packet after the first is already measured without
        // the key's 4 bytes.
        m_framer.set_size_limits(kPacketHeadSize, kMaxPacketSize);
    }
    switch (m_framer.peek()) {
        case packet_framer::state::incomplete:
            return status::incomplete;
        case packet_framer::state::refused:
            m_refused = true;
            return status::refused;
        case packet_framer::state::ready:
            break;
    }
    // The buffer is kMaxPadSize larger than the most take() may write, so decode() has its spare
    // room even for the longest packet.
    const int length = m_codec.decode(m_packet, m_framer.take(m_packet, kMaxFirstPacketSize), sizeof m_packet);
    if (length < 0) {
        m_refused = true;
        return status::refused;
    }
    const struct_packet_head head = read_packet_head(m_packet);
    // A packet that is only a head gives a size of 0.
    out = {head.command, m_packet + kPacketHeadSize, length - kPacketHeadSize};
    return status::packet;
}
