#pragma once
// The client's half of the packet scrambling: what it sends and what it reads back. No sockets.
#include <cstdint>

#include "core/net/cipher_constants.h"

class client_packet_codec {
public:
    /// Uses `constants` by reference: they must outlive the codec and stay put while packets flow.
    explicit client_packet_codec(const CipherConstants& constants);

    /// A fresh connection: no packet sent, both offsets 0, both keys the initial key.
    void reset();

    /// Scrambles the packet of `length` bytes at `packet` (main and sub at offsets 4 and 6, payload behind) in place
    /// and returns the length to send. The first packet after reset() gains the 4-byte key at offset 8. Returns -1
    /// when length < 8, the result would not fit 16 bits, or `capacity` cannot hold length + 4.
    int EncryptBuffer(unsigned char* packet, int length, int capacity);

    /// Unscrambles a whole received packet in place; false when its check byte fails. `capacity` must hold
    /// length + 3 (the pad is rebuilt behind the packet); false also when it does not or length < 8.
    bool CrevasseBuffer(unsigned char* packet, int length, int capacity);

    std::uint8_t MapSendByte(std::uint8_t b);
    std::uint8_t MapRecvByte(std::uint8_t b);
    std::uint16_t SeedRandMap(std::uint16_t x) const;

    int packet_count() const { return m_packet_count; }
    std::uint8_t send_offset() const { return m_send_offset; }
    std::uint8_t recv_offset() const { return m_recv_offset; }
    std::uint32_t send_key() const { return m_send_key; }
    std::uint32_t recv_key() const { return m_recv_key; }

private:
    const CipherConstants& m_constants;
    int m_packet_count = 0;
    std::uint8_t m_send_offset = 0;
    std::uint8_t m_recv_offset = 0;
    std::uint32_t m_send_key = 0;
    std::uint32_t m_recv_key = 0;
};
