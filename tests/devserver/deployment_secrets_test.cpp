#include "devserver/common/deployment_secrets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace {

using devserver::draw_deployment_secrets;

bool is_permutation_of_bytes(const std::array<std::uint8_t, 256>& map) {
    std::array<bool, 256> seen{};
    for (std::uint8_t value : map) {
        if (seen[value]) {
            return false;
        }
        seen[value] = true;
    }
    return true;
}

TEST(DeploymentSecrets, SameSeedGivesSameSecrets) {
    EXPECT_EQ(draw_deployment_secrets(42), draw_deployment_secrets(42));
    EXPECT_EQ(draw_deployment_secrets(0), draw_deployment_secrets(0));
}

TEST(DeploymentSecrets, OtherSeedGivesOtherSecrets) {
    const auto a = draw_deployment_secrets(42);
    const auto b = draw_deployment_secrets(43);
    EXPECT_NE(a.cipher.send_byte_map, b.cipher.send_byte_map);
    EXPECT_NE(a.signing_key, b.signing_key);
    EXPECT_NE(a.cipher.packet_key, b.cipher.packet_key);
}

TEST(DeploymentSecrets, MapsArePermutationsThatUndoEachOther) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xffffffffffffffffull}) {
        const devserver::CipherConstants cipher = draw_deployment_secrets(seed).cipher;
        EXPECT_TRUE(is_permutation_of_bytes(cipher.send_byte_map)) << seed;
        EXPECT_TRUE(is_permutation_of_bytes(cipher.recv_byte_map)) << seed;
        for (int b = 0; b < 256; ++b) {
            ASSERT_EQ(cipher.recv_byte_map[cipher.send_byte_map[b]], b) << "seed " << seed;
        }
        // A shuffle that left most bytes in place would scramble little.
        int fixed_points = 0;
        for (int b = 0; b < 256; ++b) {
            fixed_points += cipher.send_byte_map[b] == b;
        }
        EXPECT_LT(fixed_points, 16) << seed;
    }
}

TEST(DeploymentSecrets, ValuesStayInTheirRanges) {
    bool saw_large_step = false;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const devserver::DeploymentSecrets secrets = draw_deployment_secrets(seed);
        ASSERT_GE(secrets.cipher.offset_step, 1) << seed;
        ASSERT_LE(secrets.cipher.offset_step, 15) << seed;
        saw_large_step |= secrets.cipher.offset_step == 15;
        ASSERT_EQ(secrets.signing_key.size(), 32u);
        ASSERT_TRUE(std::all_of(secrets.signing_key.begin(), secrets.signing_key.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) << secrets.signing_key;
    }
    EXPECT_TRUE(saw_large_step);
}

} // namespace
