#pragma once

#include "core/net/cipher_constants.h"

#include <array>
#include <cstdint>
#include <string>

namespace devserver {

/// The packet scrambling constants that the client reads from the deployment file.
struct CipherConstants {
    std::array<std::uint8_t, 256> send_byte_map{};
    /// The inverse of send_byte_map: both ends run the same codec, so what one side's send map scrambles the
    /// other side's receive map must undo.
    std::array<std::uint8_t, 256> recv_byte_map{};
    std::uint32_t packet_key = 0;
    std::uint32_t multiplier = 0;
    std::uint32_t addend = 0;
    std::uint8_t offset_step = 1; ///< 1..15
    std::uint16_t seed = 0;
    std::uint32_t initial_key = 0;

    bool operator==(const CipherConstants&) const = default;
};

struct DeploymentSecrets {
    CipherConstants cipher;
    std::string signing_key; ///< 32 lowercase hex characters

    bool operator==(const DeploymentSecrets&) const = default;
};

/// The same constants in the form the packet codec takes.
::CipherConstants codec_constants(const CipherConstants& cipher);

/// Draws every secret of one deployment from `seed`; the same seed always gives the same secrets.
DeploymentSecrets draw_deployment_secrets(std::uint64_t seed);

/// A seed from the system's random source, for a run that was given none.
std::uint64_t random_seed();

} // namespace devserver
