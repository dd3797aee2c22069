#pragma once
// MD5 of RFC 1321 in three steps (init, update, final) and its lowercase hexadecimal form. Without the engine:
// the client and the devserver digest with this one.
#include <cstddef>
#include <cstdint>

class CMD5 {
public:
    CMD5() { init(); }

    /// Starts a new digest; the constructor has already done so once.
    void init();
    void update(const void* data, std::size_t length);
    /// Ends the digest; `digest()` and `hex_digest()` are valid afterwards, until the next `init`.
    void final();

    const std::uint8_t* digest() const { return m_digest; }
    /// Fills 33 bytes: the 32 lowercase hexadecimal characters of the digest and a NUL.
    void hex_digest(char out[33]) const;

private:
    void transform(const std::uint8_t block[64]);

    std::uint32_t m_state[4];
    std::uint64_t m_bit_count;
    std::uint8_t m_buffer[64];
    std::uint8_t m_digest[16];
};
