// What the devserver does with bytes from a client: read packets until one is refused, answering each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "chunker.h"
#include "core/net/server_packet_reader.h"
#include "test_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CipherConstants& constants = test_cipher();
    if (size == 0) {
        return 0;
    }
    server_packet_codec codec(constants);
    server_packet_reader reader(codec);
    // The first byte only seeds the chunk sizes; packet bytes start at index 1.
    chunker cut(data[0]);
    for (std::size_t at = 1; at < size;) {
        const std::size_t chunk = std::min(cut.next(), size - at);
        // Advances by what the reader accepted, so bytes it did not take are offered again after
        // the loop below has drained whole packets.
        at += static_cast<std::size_t>(reader.append(data + at, static_cast<int>(chunk)));
        received_packet packet{};
        server_packet_reader::status status;
        while ((status = reader.next(packet)) == server_packet_reader::status::packet) {
            if (packet.size < 0 || packet.size > kMaxPayloadSize) {
                std::abort();
            }
            unsigned char reply[kMaxPacketSize + kMaxPadSize];
            // Echoes the payload back; padding must not count in the result, so 10 payload bytes
            // must give kPacketHeadSize + 10.
            if (codec.build(packet.command.main, packet.command.sub, packet.data, packet.size, reply, sizeof reply) !=
                kPacketHeadSize + packet.size) {
                std::abort();
            }
        }
        // A refusal ends the run; any other status waits for the next chunk.
        if (status == server_packet_reader::status::refused) {
            return 0;
        }
    }
    return 0;
}
