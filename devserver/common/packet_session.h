#pragma once

#include "devserver/common/packet_service.h"

#include "core/net/cipher_constants.h"

#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace devserver {

struct PacketSessionSettings {
    std::string server_name;  ///< for the log
    ::CipherConstants cipher; // the codec's form of the deployment's constants
    /// How often the server sends its keep-alive once the client has spoken; an echo that has not come back
    /// after kKeepAliveMisses of them closes the connection.
    std::chrono::steady_clock::duration keep_alive_interval = std::chrono::seconds(5);
};

inline constexpr int kKeepAliveMisses = 3;

/// Serves one accepted connection with the packet protocol: unscrambles what the client sends and hands each
/// packet to `service`, scrambles what the service sends, and keeps the connection alive with (0, 1). Bytes that
/// are no packet of this protocol close the connection.
void start_packet_session(boost::asio::ip::tcp::socket socket, const PacketSessionSettings& settings,
                          std::shared_ptr<PacketService> service);

} // namespace devserver
