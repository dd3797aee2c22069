#pragma once

#include "devserver/common/fault_mode.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

/// Accepts connections on a free loopback port, sets TCP_NODELAY on each and hands it to its server, unless a
/// fault mode says otherwise. Apart from construction and `open`, use it on its io_context's thread only.
class Listener {
public:
    using ConnectionHandler = std::function<void(boost::asio::ip::tcp::socket)>;

    Listener(boost::asio::io_context& io, std::string name, ConnectionHandler on_connection);

    /// Binds 127.0.0.1 on a port the system chooses and starts accepting; the error otherwise.
    std::optional<std::string> open();
    std::uint16_t port() const { return port_; }
    const std::string& name() const { return name_; }
    FaultMode fault() const { return fault_; }
    /// Applies to the connections that arrive from now on; leaving `refuse` listens on the same port again.
    std::optional<std::string> set_fault(FaultMode mode);
    void close();

private:
    std::optional<std::string> listen(std::uint16_t port);
    void accept_next();
    void on_accepted(std::uint64_t generation, const boost::system::error_code& error,
                     boost::asio::ip::tcp::socket socket);

    std::string name_;
    ConnectionHandler on_connection_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_timer_;
    FaultMode fault_ = FaultMode::none;
    std::uint16_t port_ = 0;
    /// Raised on every close, so that an accept started on an earlier acceptor does not re-arm this one.
    std::uint64_t generation_ = 0;
};

/// The bytes a server in `garbage` mode sends: never a packet header (its kind byte is not 0x44) nor an HTTP
/// status line.
const std::string& garbage_bytes();

} // namespace devserver
