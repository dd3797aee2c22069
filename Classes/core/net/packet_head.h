#pragma once
// The packet header and the fixed sizes of the TCP protocol.
#include <cstdint>

#include "core/net/little_endian.h"

/// Names every TCP packet and every message of the game channel.
struct CMD_Command {
    std::uint16_t main;
    std::uint16_t sub;
};

/// The 8 bytes in front of every packet. Size, check and kind travel plain; the command travels scrambled.
struct struct_packet_head {
    std::uint16_t size;
    std::uint8_t check;
    std::uint8_t kind;
    CMD_Command command;
};
static_assert(sizeof(struct_packet_head) == 8);

inline constexpr int kPacketHeadSize = 8;
inline constexpr int kPacketKeySize = 4; // the key in the client's first packet
inline constexpr std::uint8_t kPacketKind = 0x44;
inline constexpr int kMaxPayloadSize = 2048; // on send
inline constexpr int kMaxPacketSize = 2056;  // a packet without key, as the client receives it
inline constexpr int kMaxFirstPacketSize = kMaxPacketSize + kPacketKeySize;
inline constexpr int kMaxPadSize = 3; // scrambling works on whole 32-bit words
inline constexpr int kSendBufferSize = 2064;
inline constexpr int kSocketBufferSize = 40960;

inline constexpr std::uint16_t kKeepAliveMain = 0;
inline constexpr std::uint16_t kKeepAliveSub = 1;
inline constexpr int kKeepAliveTimeoutSeconds = 20;

inline struct_packet_head read_packet_head(const unsigned char* bytes) {
    return {load_le16(bytes), bytes[2], bytes[3], {load_le16(bytes + 4), load_le16(bytes + 6)}};
}

inline void write_packet_head(unsigned char* bytes, const struct_packet_head& head) {
    store_le16(bytes, head.size);
    bytes[2] = head.check;
    bytes[3] = head.kind;
    store_le16(bytes + 4, head.command.main);
    store_le16(bytes + 6, head.command.sub);
}
