#pragma once
// The scrambling constants that client and servers share. They come from the deployment file, never from the code.
#include <cstdint>

struct CipherConstants {
    std::uint8_t send_byte_map[256]; // client to server substitution
    std::uint8_t recv_byte_map[256]; // server to client substitution, as the client reads it
    std::uint32_t packet_key;        // XORed into every chained key
    std::uint32_t multiplier;        // of the key generator
    std::uint32_t addend;            // of the key generator
    std::uint8_t offset_step;        // added to a byte map's rolling offset after every byte
    std::uint16_t seed;              // the generator input of the first packet's key
    std::uint32_t initial_key;       // both keys after a reset
};

/// True when every value 0..255 appears exactly once.
bool is_byte_permutation(const std::uint8_t (&map)[256]);

/// True when both byte maps are permutations; nothing else can be wrong with the numbers.
bool is_valid_cipher(const CipherConstants& constants);

/// inverse[map[i]] = i. `map` must be a permutation.
void invert_byte_map(const std::uint8_t (&map)[256], std::uint8_t (&inverse)[256]);
