/*
 * Keeps the server's end of one connection's cipher. Each direction has its own key and offset,
 * and the key one packet's rounds return is the key the next packet starts from, so packets must
 * pass through decode() and encode() once each and in wire order. The first decode() after reset()
 * replaces both keys with the one the client sent. build() lays out a plain packet and hands it to
 * encode().
 */
#include "core/net/server_packet_codec.h"

#include <cstring>

#include "core/net/cipher_rounds.h"

server_packet_codec::server_packet_codec(const CipherConstants& constants)
    : m_constants(constants), m_from_client{}, m_to_client{}, m_valid(is_valid_cipher(constants)) {
    // A map with a repeated value has no inverse, so the tables are built only for constants that
    // passed the check; otherwise they stay zero and decode() and encode() refuse on m_valid.
    if (m_valid) {
        invert_byte_map(m_constants.send_byte_map, m_from_client);
        invert_byte_map(m_constants.recv_byte_map, m_to_client);
    }
    reset();
}

// The inverse tables and m_valid stay as they are, since they depend on the constants alone.
void server_packet_codec::reset() {
    m_has_client_key = false;
    m_send_offset = 0;
    m_recv_offset = 0;
    m_send_key = m_constants.initial_key;
    m_recv_key = m_constants.initial_key;
}

int server_packet_codec::decode(unsigned char* packet, int length, int capacity) {
    // With an 8-byte head and a 4-byte key, the first packet needs at least 12 bytes and later
    // ones 8.
    const int minimum = m_has_client_key ? kPacketHeadSize : kPacketHeadSize + kPacketKeySize;
    // The rounds are told only the length, so room for the padding is checked here: a 13-byte
    // packet needs a capacity of 16.
    if (!m_valid || length < minimum || capacity < length + kMaxPadSize) {
        return -1;
    }
    if (!m_has_client_key) {
        // The client starts both of its chains from this key, so ours follow it, whatever we sent before.
        const std::uint32_t key = load_le32(packet + kPacketHeadSize);
        // The key was read first because this move overwrites it. In a 20-byte first packet, bytes
        // 12-19 move to 8-15 and the length becomes 16; the ranges overlap, hence memmove.
        std::memmove(packet + kPacketHeadSize,
                     packet + kPacketHeadSize + kPacketKeySize,
                     static_cast<std::size_t>(length - kPacketHeadSize - kPacketKeySize));
        length -= kPacketKeySize;
        store_le16(packet, static_cast<std::uint16_t>(length));
        m_recv_key = key;
        m_send_key = key;
        m_has_client_key = true;
    }
    std::uint8_t sum = 0;
    m_recv_key = cipher_rounds::unscramble_and_substitute(packet,
                                                          length,
                                                          m_recv_key,
                                                          cipher_rounds::key_chain(m_constants),
                                                          m_from_client,
                                                          m_recv_offset,
                                                          m_constants.offset_step,
                                                          sum);
    // The cast drops the carry: a sum of 0x30 and a check byte of 0xD0 make 0x100, which counts as
    // 0. Key and offset belong to the next packet by now, so a packet that failed cannot be
    // decoded again.
    return static_cast<std::uint8_t>(sum + packet[2]) == 0 ? length : -1;
}

int server_packet_codec::encode(unsigned char* packet, int length, int capacity) {
    // The upper bound is what the 16-bit size field can hold.
    if (!m_valid || length < kPacketHeadSize || length > 0xFFFF || capacity < length + kMaxPadSize) {
        return -1;
    }
    std::uint8_t sum = 0;
    m_send_key = cipher_rounds::substitute_and_scramble(packet,
                                                        length,
                                                        m_send_key,
                                                        cipher_rounds::key_chain(m_constants),
                                                        m_to_client,
                                                        m_send_offset,
                                                        m_constants.offset_step,
                                                        sum);
    // These head bytes wait for the rounds, because the check byte is known only once the sum is
    // complete. A sum of 0x30 is stored as 0xD0, which brings the total back to 0.
    packet[3] = kPacketKind;
    packet[2] = static_cast<std::uint8_t>(-sum);
    store_le16(packet, static_cast<std::uint16_t>(length));
    return length;
}

int server_packet_codec::build(std::uint16_t main, std::uint16_t sub, const unsigned char* payload, int size,
                               unsigned char* out, int capacity) {
    // Bounding the size first keeps the addition below from overflowing. A null payload is fine
    // when the size is 0.
    if (size < 0 || size > kMaxPayloadSize || (size > 0 && payload == nullptr)) {
        return -1;
    }
    const int length = kPacketHeadSize + size;
    // encode() tests this too, but here it has to hold before the first write to the output.
    if (capacity < length + kMaxPadSize) {
        return -1;
    }
    // The three zeros are placeholders that encode() fills in.
    write_packet_head(out, {0, 0, 0, {main, sub}});
    if (size > 0) {
        std::memcpy(out + kPacketHeadSize, payload, static_cast<std::size_t>(size));
    }
    return encode(out, length, capacity);
}
