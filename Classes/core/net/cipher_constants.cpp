/*
 * Checks that the byte maps can be undone and builds the undoing map.
 */
#include "core/net/cipher_constants.h"

#include <bitset>

bool is_byte_permutation(const std::uint8_t (&map)[256]) {
    std::bitset<256> seen;
    for (std::uint8_t value : map) {
        seen.set(value);
    }
    // 256 entries can set all 256 bits only when no value repeats.
    return seen.all();
}

bool is_valid_cipher(const CipherConstants& constants) {
    return is_byte_permutation(constants.send_byte_map) && is_byte_permutation(constants.recv_byte_map);
}

void invert_byte_map(const std::uint8_t (&map)[256], std::uint8_t (&inverse)[256]) {
    for (int i = 0; i < 256; ++i) {
        inverse[map[i]] = static_cast<std::uint8_t>(i);
    }
}
