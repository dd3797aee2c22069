#pragma once
// The key chain and byte substitution that both ends of a connection run, in either direction.
#include <cstdint>
#include <cstring>

#include "core/net/cipher_constants.h"
#include "core/net/little_endian.h"

namespace cipher_rounds {

inline constexpr int kFirstScrambledByte = 4; // size, check and kind travel plain

/// Bytes that pad a packet of `length` to whole 32-bit words from offset 4.
inline int pad_size(int length) { return (4 - length % 4) % 4; }

/// The generator and key chain, copied out of the constants: the loops below write through unsigned char, which
/// could alias any member, so values held here stay in registers.
struct key_chain {
    std::uint32_t multiplier;
    std::uint32_t addend;
    std::uint32_t packet_key;

    explicit key_chain(const CipherConstants& c)
        : multiplier(c.multiplier), addend(c.addend), packet_key(c.packet_key) {}

    /// Bits 16-31 of x * multiplier + addend, modulo 2^32.
    std::uint16_t generate(std::uint16_t x) const {
        return static_cast<std::uint16_t>((static_cast<std::uint32_t>(x) * multiplier + addend) >> 16);
    }

    /// The key that follows a scrambled word.
    std::uint32_t next(std::uint32_t scrambled) const {
        const std::uint32_t low = generate(static_cast<std::uint16_t>(scrambled));
        const std::uint32_t high = generate(static_cast<std::uint16_t>(scrambled >> 16));
        return (low | (high << 16)) ^ packet_key;
    }
};

/// Both steps of sending, in one pass so that the substitution of later bytes runs while the serial key chain
/// waits: bytes [4, length) become map[(b + offset) mod 256] (the offset moving on by `step` after each), then the
/// words from offset 4, zero-padded behind the packet, are XORed with the key, which is chained on each scrambled
/// word. The buffer must hold length + pad_size(length) bytes. Returns the key after the last word; `sum` receives
/// the 8-bit sum of the plain bytes.
inline std::uint32_t substitute_and_scramble(unsigned char* packet, int length, std::uint32_t key,
                                             const key_chain chain, const std::uint8_t* map, std::uint8_t& offset,
                                             const std::uint8_t step, std::uint8_t& sum) {
    std::uint8_t rolling = offset;
    unsigned total = 0;
    auto substitute = [&](std::uint8_t b) {
        total += b;
        const std::uint8_t mapped = map[static_cast<std::uint8_t>(b + rolling)];
        rolling = static_cast<std::uint8_t>(rolling + step);
        return mapped;
    };
    auto scramble = [&](unsigned char* at, std::uint32_t word) {
        const std::uint32_t scrambled = word ^ key;
        store_le32(at, scrambled);
        key = chain.next(scrambled);
    };
    int at = kFirstScrambledByte;
    for (; at + 4 <= length; at += 4) {
        // The word is put together in a register: storing its bytes and loading it back would stall the chain.
        const std::uint32_t plain = load_le32(packet + at);
        std::uint32_t mapped = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            mapped |= static_cast<std::uint32_t>(substitute(static_cast<std::uint8_t>(plain >> shift))) << shift;
        }
        scramble(packet + at, mapped);
    }
    if (at < length) {
        for (int i = at; i < length; ++i) {
            packet[i] = substitute(packet[i]);
        }
        std::memset(packet + length, 0, static_cast<std::size_t>(pad_size(length)));
        scramble(packet + at, load_le32(packet + at));
    }
    offset = rolling;
    sum = static_cast<std::uint8_t>(total);
    return key;
}

/// Both steps of receiving, the reverse of substitute_and_scramble: each word is XORed with the key, the next key
/// being chained on the word as received, then bytes [4, length) become (map[b] - offset) mod 256. The pad was not
/// sent: it was zero XOR the last word's key, so it is rebuilt from the current key's high bytes. The buffer must
/// hold length + pad_size(length) bytes. Returns the key after the last word; `sum` receives the 8-bit sum of the
/// plain bytes.
inline std::uint32_t unscramble_and_substitute(unsigned char* packet, int length, std::uint32_t key,
                                               const key_chain chain, const std::uint8_t* map, std::uint8_t& offset,
                                               const std::uint8_t step, std::uint8_t& sum) {
    std::uint8_t rolling = offset;
    unsigned total = 0;
    auto substitute = [&](std::uint8_t b) {
        const std::uint8_t plain = static_cast<std::uint8_t>(map[b] - rolling);
        total += plain;
        rolling = static_cast<std::uint8_t>(rolling + step);
        return plain;
    };
    auto unscramble = [&](const unsigned char* at) {
        const std::uint32_t received = load_le32(at);
        const std::uint32_t word = received ^ key;
        key = chain.next(received);
        return word;
    };
    int at = kFirstScrambledByte;
    for (; at + 4 <= length; at += 4) {
        const std::uint32_t word = unscramble(packet + at);
        std::uint32_t plain = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            plain |= static_cast<std::uint32_t>(substitute(static_cast<std::uint8_t>(word >> shift))) << shift;
        }
        store_le32(packet + at, plain);
    }
    if (at < length) {
        const int pad = pad_size(length);
        for (int i = 0; i < pad; ++i) {
            packet[length + i] = static_cast<unsigned char>(key >> (8 * (4 - pad + i)));
        }
        store_le32(packet + at, unscramble(packet + at));
        for (int i = at; i < length; ++i) {
            packet[i] = substitute(packet[i]);
        }
    }
    offset = rolling;
    sum = static_cast<std::uint8_t>(total);
    return key;
}

/// One byte on the way in: map[(b + offset) mod 256], then the offset moves on by `step`.
inline std::uint8_t substitute_in(std::uint8_t b, const std::uint8_t* map, std::uint8_t& offset,
                                  const std::uint8_t step) {
    const std::uint8_t mapped = map[static_cast<std::uint8_t>(b + offset)];
    offset = static_cast<std::uint8_t>(offset + step);
    return mapped;
}

/// One byte on the way out: (map[b] - offset) mod 256, then the offset moves on by `step`.
inline std::uint8_t substitute_out(std::uint8_t b, const std::uint8_t* map, std::uint8_t& offset,
                                   const std::uint8_t step) {
    const std::uint8_t plain = static_cast<std::uint8_t>(map[b] - offset);
    offset = static_cast<std::uint8_t>(offset + step);
    return plain;
}

} // namespace cipher_rounds
