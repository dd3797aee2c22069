#pragma once
// What a server reads from one client connection: bytes in any chunking in, plain packets out.
#include "core/net/packet_framer.h"
#include "core/net/server_packet_codec.h"

/// One plain packet; `data` points into the reader and stays valid until its next call.
struct received_packet {
    CMD_Command command;
    const unsigned char* data;
    int size;
};

class server_packet_reader {
public:
    enum class status { incomplete, packet, refused };

    /// Unscrambles with `codec`, which must outlive the reader; the server encodes its replies with the same one.
    explicit server_packet_reader(server_packet_codec& codec);

    /// A fresh connection; also resets the codec.
    void reset();

    int append(const unsigned char* data, int size) { return m_framer.append(data, size); }
    unsigned char* tail() { return m_framer.tail(); }
    int free_space() const { return m_framer.free_space(); }
    void commit(int count) { m_framer.commit(count); }
    int buffered() const { return m_framer.fill(); }

    /// The next whole packet. A bad header, a short packet or a failed check byte refuses it, and the reader
    /// refuses from then on: the connection is not to be trusted any more.
    status next(received_packet& out);

private:
    server_packet_codec& m_codec;
    packet_framer m_framer;
    bool m_refused = false;
    unsigned char m_packet[kMaxFirstPacketSize + kMaxPadSize] = {};
};
