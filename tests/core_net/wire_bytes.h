#pragma once
#include <cstdint>
#include <vector>

using bytes = std::vector<std::uint8_t>;

/// Literal wire packets, computed once from the algorithm by a separate script, with the test cipher.
namespace wire {

// Client to server, on a fresh connection, in this order.
inline const bytes kFirst{0x11,
                          0x00,
                          0x06,
                          0x44,
                          0xE4,
                          0xC2,
                          0x69,
                          0x49,
                          0x67,
                          0xE2,
                          0x01,
                          0x84,
                          0x82,
                          0xA0,
                          0xB2,
                          0x1D,
                          0x3F}; // 0x0102/0x0304 10 20 30 40 50
inline const bytes kSecond{0x0C, 0x00, 0xE5, 0x44, 0xFA, 0x40, 0x6D, 0x84, 0xF3, 0xEC, 0xFF, 0x38}; // 6/7 AA BB CC DD
inline const bytes kThird{0x08, 0x00, 0xFD, 0x44, 0x06, 0xF0, 0x4D, 0x63};                          // 1/2, no payload

// Server to client, after the client's first packet, in this order.
inline const bytes kReplyOne{
    0x0B, 0x00, 0xF7, 0x44, 0x13, 0x61, 0x57, 0xB4, 0xE3, 0x14, 0x83}; // 0x0100/0x0200 01 02 03
inline const bytes kKeepAlive{
    0x0E, 0x00, 0xD8, 0x44, 0xEC, 0x28, 0x5B, 0x24, 0x64, 0xBD, 0xC3, 0xC7, 0xB2, 0xE9}; // 0/1 09 08 07 06 05 04
inline const bytes kReplyThree{0x11,
                               0x00,
                               0xDB,
                               0x44,
                               0xA3,
                               0x03,
                               0x88,
                               0x14,
                               0x0D,
                               0xAE,
                               0x6E,
                               0x3D,
                               0x03,
                               0xD8,
                               0xD6,
                               0x8D,
                               0x8D}; // 0x0A0B/0x0C0D nine FF

// Server to client before the client has sent anything.
inline const bytes kBeforeFirst{0x0A, 0x00, 0x18, 0x44, 0x8D, 0xC9, 0x6C, 0x2A, 0xCC, 0x6A}; // 5/6 77 66

} // namespace wire
