#pragma once

#include "devserver/web/http_message.h"

#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

namespace devserver {

/// Serves HTTP/1.1 (keep-alive included) on an accepted connection, handing each request to `handler`. A
/// request that does not parse gets 400 and the connection is closed.
void start_http_session(boost::asio::ip::tcp::socket socket, std::string server_name,
                        std::shared_ptr<const HttpHandler> handler);

} // namespace devserver
