#pragma once
// The server's mirror of the client's scrambling, for one connection: it reads what the client's EncryptBuffer
// wrote and writes what the client's CrevasseBuffer accepts. No sockets.
#include <cstdint>

#include "core/net/cipher_constants.h"
#include "core/net/packet_head.h"

class server_packet_codec {
public:
    /// Copies the constants. With maps that are not permutations the codec refuses every packet.
    explicit server_packet_codec(const CipherConstants& constants);

    /// A fresh connection: no key from the client yet, both offsets 0, both keys the initial key.
    void reset();

    bool valid() const { return m_valid; }
    bool has_client_key() const { return m_has_client_key; }

    /// Unscrambles one whole client packet in place. The first one after reset() carries the client's key at
    /// offset 8: it is taken out (the rest moves down, the size field follows). Returns the plain length, or -1
    /// when the packet is shorter than its header (and key), `capacity` < length + 3, or the check byte fails.
    int decode(unsigned char* packet, int length, int capacity);

    /// Scrambles the packet of `length` bytes at `packet` (main and sub at offsets 4 and 6, payload behind) in place
    /// and returns the length to send, or -1 when length < 8, length > 0xFFFF or `capacity` < length + 3.
    int encode(unsigned char* packet, int length, int capacity);

    /// Writes the whole scrambled packet main/sub/payload into `out` and returns its length, or -1 when the payload
    /// is over 2048 bytes or `capacity` is short.
    int build(std::uint16_t main, std::uint16_t sub, const unsigned char* payload, int size, unsigned char* out,
              int capacity);

    std::uint8_t send_offset() const { return m_send_offset; }
    std::uint8_t recv_offset() const { return m_recv_offset; }
    std::uint32_t send_key() const { return m_send_key; }
    std::uint32_t recv_key() const { return m_recv_key; }

private:
    CipherConstants m_constants;
    std::uint8_t m_from_client[256]; // inverse of the client's send map
    std::uint8_t m_to_client[256];   // inverse of the client's receive map
    bool m_valid = false;
    bool m_has_client_key = false;
    std::uint8_t m_send_offset = 0;
    std::uint8_t m_recv_offset = 0;
    std::uint32_t m_send_key = 0;
    std::uint32_t m_recv_key = 0;
};
