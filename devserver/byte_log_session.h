#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <string>

namespace devserver {

/// Reads an accepted TCP connection and logs how many bytes arrive until the peer closes it.
void start_byte_log_session(boost::asio::ip::tcp::socket socket, std::string server_name);

}  // namespace devserver
