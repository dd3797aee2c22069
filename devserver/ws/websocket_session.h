#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

namespace devserver {

class WsService;

/// Accepts the WebSocket handshake on an accepted connection, hands each text message to the service and sends
/// what the service sends, with a heart every `WsServiceSettings::heart_interval`, until either side closes.
void start_websocket_session(boost::asio::ip::tcp::socket socket, std::string server_name,
                             std::shared_ptr<WsService> service);

} // namespace devserver
