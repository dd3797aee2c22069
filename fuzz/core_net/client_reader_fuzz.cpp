// What the client does with bytes from a server: frame them and unscramble each whole packet, stopping as it does
// on a refused header or a failed check byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "chunker.h"
#include "core/net/client_packet_codec.h"
#include "core/net/packet_framer.h"
#include "test_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CipherConstants& constants = test_cipher();
    if (size == 0) {
        return 0;
    }
    client_packet_codec codec(constants);
    if (data[0] & 1) { // after the first send the receive chain starts from that packet's key
        unsigned char first[kSendBufferSize] = {};
        codec.EncryptBuffer(first, kPacketHeadSize, sizeof first);
    }
    chunker cut(data[0]);
    packet_framer framer;
    for (std::size_t at = 1; at < size;) {
        const std::size_t chunk = std::min(cut.next(), size - at);
        at += static_cast<std::size_t>(framer.append(data + at, static_cast<int>(chunk)));
        for (;;) {
            const packet_framer::state state = framer.peek();
            if (state == packet_framer::state::refused) {
                return 0;
            }
            if (state == packet_framer::state::incomplete) {
                break;
            }
            unsigned char packet[kMaxPacketSize + kMaxPadSize];
            const int length = framer.take(packet, kMaxPacketSize);
            if (length < kPacketHeadSize || length > kMaxPacketSize) {
                std::abort();
            }
            if (!codec.CrevasseBuffer(packet, length, sizeof packet)) {
                return 0;
            }
        }
    }
    return 0;
}
