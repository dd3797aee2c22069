#include "core/net/cipher_constants.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/net/game_socket.h"
#include "test_cipher.h"

namespace {

CipherConstants with_maps(int send_duplicate_at, int recv_duplicate_at) {
    CipherConstants c = test_cipher();
    if (send_duplicate_at >= 0) {
        c.send_byte_map[send_duplicate_at] = c.send_byte_map[(send_duplicate_at + 1) % 256];
    }
    if (recv_duplicate_at >= 0) {
        c.recv_byte_map[recv_duplicate_at] = c.recv_byte_map[(recv_duplicate_at + 1) % 256];
    }
    return c;
}

TEST(cipher_constants, only_permutations_are_valid) {
    struct row {
        int send_duplicate_at;
        int recv_duplicate_at;
        bool valid;
    };
    for (const row& r :
         {row{-1, -1, true}, row{0, -1, false}, row{255, -1, false}, row{-1, 17, false}, row{3, 200, false}}) {
        SCOPED_TRACE(testing::Message() << r.send_duplicate_at << " " << r.recv_duplicate_at);
        EXPECT_EQ(is_valid_cipher(with_maps(r.send_duplicate_at, r.recv_duplicate_at)), r.valid);
    }
    CipherConstants zero{};
    EXPECT_FALSE(is_valid_cipher(zero));
}

TEST(cipher_constants, inverse_map_undoes_the_map) {
    std::uint8_t inverse[256];
    invert_byte_map(test_cipher().send_byte_map, inverse);
    EXPECT_EQ(inverse[0x69], 0); // send_byte_map[0] = 0x69
    EXPECT_EQ(inverse[0x63], 255);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(inverse[test_cipher().send_byte_map[i]], i);
    }
}

TEST(cipher_constants, installing_refuses_bad_maps_and_keeps_the_installed_ones) {
    ASSERT_TRUE(class_game_socket::set_cipher(test_cipher()));
    EXPECT_EQ(class_game_socket::m_SendByteMap[0], 0x69);
    EXPECT_EQ(class_game_socket::m_RecvByteMap[0], 0x4B);
    EXPECT_EQ(class_game_socket::m_dwPacketKey, 0xA55AC33Cu);

    CipherConstants other = with_maps(-1, 9);
    other.packet_key = 1;
    EXPECT_FALSE(class_game_socket::set_cipher(other));
    EXPECT_EQ(class_game_socket::m_dwPacketKey, 0xA55AC33Cu);
    EXPECT_TRUE(class_game_socket::has_cipher());
}

} // namespace
