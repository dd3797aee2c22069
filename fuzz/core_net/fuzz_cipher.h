#pragma once
#include "core/net/cipher_constants.h"

// Any two permutations will do: multiplying by an odd number is one.
inline CipherConstants fuzz_cipher() {
    CipherConstants c{};
    for (int i = 0; i < 256; ++i) {
        c.send_byte_map[i] = static_cast<std::uint8_t>(i * 167 + 13);
        c.recv_byte_map[i] = static_cast<std::uint8_t>(i * 91 + 200);
    }
    c.packet_key = 0x5EED1234;
    c.multiplier = 0x000343FD;
    c.addend = 0x00269EC3;
    c.offset_step = 3;
    c.seed = 0xBEEF;
    c.initial_key = 0x0F1E2D3C;
    return c;
}

/// Chunk sizes 1..97 drawn from the input's first byte, so that the fuzzer also varies the cutting.
class chunker {
public:
    explicit chunker(unsigned seed) : m_state(seed) {}
    std::size_t next() {
        m_state = m_state * 1103515245u + 12345u;
        return 1 + (m_state >> 16) % 97;
    }

private:
    unsigned m_state;
};
