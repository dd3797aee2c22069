#pragma once
// What a TCP server of the packet protocol sees of its connections. No Asio here: the services are plain logic
// on the devserver's one io thread.

#include "core/net/packet_head.h"
#include "core/net/wire_records.h"

#include <cstdint>
#include <memory>
#include <string>

namespace devserver {

/// One client connection, from its server's side.
class PacketConnection {
public:
    virtual ~PacketConnection() = default;

    /// Unique over the devserver's run; for logs and maps.
    virtual std::uint32_t id() const = 0;
    /// Scrambles and queues one packet; false, queueing nothing, when the connection is closed or the payload is
    /// beyond a packet.
    virtual bool send(std::uint16_t main, std::uint16_t sub, wire_bytes payload = {}) = 0;
    template <class Record>
    bool send_record(std::uint16_t main, std::uint16_t sub, const Record& record) {
        return send(main, sub, bytes_of(record));
    }
    /// Closes at once; the service hears on_closed. Queued packets are dropped.
    virtual void close() = 0;
    virtual bool open() const = 0;
};

using ConnectionPtr = std::shared_ptr<PacketConnection>;

/// The logic of one server. Called on the io thread only.
class PacketService {
public:
    virtual ~PacketService() = default;

    /// A packet of the client other than the keep-alive echo.
    virtual void on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) = 0;
    /// The connection is gone, by either side; the service drops what it kept of it.
    virtual void on_closed(const ConnectionPtr& connection) = 0;
};

} // namespace devserver
