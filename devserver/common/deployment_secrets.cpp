/*
 * Derives a deployment's cipher constants and signing key from one 64-bit seed, and copies the
 * constants into the codec's own struct. All values come from a single random stream, so adding,
 * removing or moving a draw changes every value drawn after it.
 */
#include "devserver/common/deployment_secrets.h"

#include "devserver/common/seeded_random.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace devserver {

DeploymentSecrets draw_deployment_secrets(std::uint64_t seed) {
    // The order of the draws is part of the contract: a recorded seed must replay the same deployment.
    SeededRandom random(seed);
    DeploymentSecrets secrets;
    CipherConstants& cipher = secrets.cipher;
    // Starts from the identity and only swaps entries, so the map stays a permutation of 0 to 255.
    // Without that it would have no inverse.
    std::iota(cipher.send_byte_map.begin(), cipher.send_byte_map.end(), std::uint8_t{0});
    for (std::size_t i = cipher.send_byte_map.size() - 1; i > 0; --i) {
        std::swap(cipher.send_byte_map[i], cipher.send_byte_map[random.below(i + 1)]);
    }
    for (std::size_t i = 0; i < cipher.send_byte_map.size(); ++i) {
        // Swaps index and value: if byte 0 is sent as 7, then 7 is received as 0.
        cipher.recv_byte_map[cipher.send_byte_map[i]] = static_cast<std::uint8_t>(i);
    }
    cipher.packet_key = random.next_u32();
    cipher.multiplier = random.next_u32();
    cipher.addend = random.next_u32();
    cipher.offset_step = static_cast<std::uint8_t>(1 + random.below(15));
    // Takes the upper 16 bits of a full draw.
    cipher.seed = static_cast<std::uint16_t>(random.next_u32() >> 16);
    cipher.initial_key = random.next_u32();

    static constexpr char kHexDigits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        secrets.signing_key += kHexDigits[random.below(16)];
    }
    return secrets;
}

::CipherConstants codec_constants(const CipherConstants& cipher) {
    ::CipherConstants out{};
    std::copy(cipher.send_byte_map.begin(), cipher.send_byte_map.end(), out.send_byte_map);
    std::copy(cipher.recv_byte_map.begin(), cipher.recv_byte_map.end(), out.recv_byte_map);
    out.packet_key = cipher.packet_key;
    out.multiplier = cipher.multiplier;
    out.addend = cipher.addend;
    out.offset_step = cipher.offset_step;
    out.seed = cipher.seed;
    out.initial_key = cipher.initial_key;
    return out;
}

std::uint64_t random_seed() {
    std::random_device device;
    // Joins two 32-bit draws into one value. Which call runs first is unspecified, but does not
    // matter for random bits.
    return std::uint64_t{device()} << 32 | device();
}

} // namespace devserver
