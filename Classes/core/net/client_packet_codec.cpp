/*
 * Scrambles and unscrambles whole packets, keeping one key and one rolling offset per direction.
 * Each packet continues from the state the one before left, so packets must pass through in wire
 * order, once each. The first packet sent after reset() also sets the receive key, so it has to
 * come before anything is unscrambled.
 */
#include "core/net/client_packet_codec.h"

#include <climits>
#include <cstring>

#include "core/net/cipher_rounds.h"
#include "core/net/packet_head.h"

client_packet_codec::client_packet_codec(const CipherConstants& constants) : m_constants(constants) { reset(); }

void client_packet_codec::reset() {
    m_packet_count = 0;
    m_send_offset = 0;
    m_recv_offset = 0;
    m_send_key = m_constants.initial_key;
    m_recv_key = m_constants.initial_key;
}

// Moves the same offset that EncryptBuffer uses, so a call between packets shifts the next one's
// substitution.
std::uint8_t client_packet_codec::MapSendByte(std::uint8_t b) {
    return cipher_rounds::substitute_in(b, m_constants.send_byte_map, m_send_offset, m_constants.offset_step);
}

std::uint8_t client_packet_codec::MapRecvByte(std::uint8_t b) {
    return cipher_rounds::substitute_out(b, m_constants.recv_byte_map, m_recv_offset, m_constants.offset_step);
}

std::uint16_t client_packet_codec::SeedRandMap(std::uint16_t x) const {
    return cipher_rounds::key_chain(m_constants).generate(x);
}

int client_packet_codec::EncryptBuffer(unsigned char* packet, int length, int capacity) {
    const bool first = m_packet_count == 0;
    const int wire_length = first ? length + kPacketKeySize : length;
    // Refusing before any state changes leaves keys, offset and count as they were.
    if (length < kPacketHeadSize || wire_length > 0xFFFF ||
        capacity < length + kPacketKeySize) { // room for the pad, or for the key
        return -1;
    }

    std::uint32_t key = m_send_key;
    if (first) {
        const std::uint32_t g = SeedRandMap(m_constants.seed);
        // The 16-bit generator output fills both halves: g = 0x1234 gives 0x12341234 before the
        // XOR.
        key = (g | (g << 16)) ^ m_constants.packet_key;
        m_recv_key = key;
    }
    std::uint8_t sum = 0;
    m_send_key = cipher_rounds::substitute_and_scramble(packet,
                                                        length,
                                                        key,
                                                        cipher_rounds::key_chain(m_constants),
                                                        m_constants.send_byte_map,
                                                        m_send_offset,
                                                        m_constants.offset_step,
                                                        sum);
    packet[3] = kPacketKind;
    // The check byte is the negated sum modulo 256: a sum of 0x35 gives 0xCB, and the two add up
    // to 0.
    packet[2] = static_cast<std::uint8_t>(-sum);
    store_le16(packet, static_cast<std::uint16_t>(length));

    // Inserted after scrambling, the key travels plain and outside the check sum. A 20-byte packet
    // leaves as 24, its payload moved from offset 8 to 12; the ranges can overlap, hence memmove.
    if (first) {
        std::memmove(packet + kPacketHeadSize + kPacketKeySize,
                     packet + kPacketHeadSize,
                     static_cast<std::size_t>(length - kPacketHeadSize));
        store_le32(packet + kPacketHeadSize, key);
        store_le16(packet, static_cast<std::uint16_t>(wire_length));
    }
    // Stopping at INT_MAX avoids overflow and keeps the count nonzero, since 0 marks a first
    // packet.
    if (m_packet_count < INT_MAX) {
        ++m_packet_count;
    }
    return wire_length;
}

bool client_packet_codec::CrevasseBuffer(unsigned char* packet, int length, int capacity) {
    if (length < kPacketHeadSize || capacity < length + kMaxPadSize) {
        return false;
    }
    std::uint8_t sum = 0;
    m_recv_key = cipher_rounds::unscramble_and_substitute(packet,
                                                          length,
                                                          m_recv_key,
                                                          cipher_rounds::key_chain(m_constants),
                                                          m_constants.recv_byte_map,
                                                          m_recv_offset,
                                                          m_constants.offset_step,
                                                          sum);
    // By now the receive key and offset have moved on, even when the check fails.
    return static_cast<std::uint8_t>(sum + packet[2]) == 0;
}
