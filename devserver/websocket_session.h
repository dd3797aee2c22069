#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <string>

namespace devserver {

/// Accepts the WebSocket handshake on an accepted connection and logs each message until the peer closes.
void start_websocket_session(boost::asio::ip::tcp::socket socket, std::string server_name);

}  // namespace devserver
