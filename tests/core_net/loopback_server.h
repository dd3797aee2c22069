#pragma once
// A one-client TCP server on 127.0.0.1 for tests, driven from the test's own thread: poll() waits at most a
// millisecond for the client and takes in what arrived, decoded with the server codec.
#include <cstdint>
#include <vector>

#include "core/net/server_packet_reader.h"
#include "wire_bytes.h"

struct server_packet {
    std::uint16_t main;
    std::uint16_t sub;
    bytes payload;
};

class loopback_server {
public:
    explicit loopback_server(const CipherConstants& constants);
    ~loopback_server();
    loopback_server(const loopback_server&) = delete;
    loopback_server& operator=(const loopback_server&) = delete;

    int port() const { return m_port; }

    /// Accepts a waiting client (replacing the current one) and reads what it sent.
    void poll();

    bool has_client() const { return m_client >= 0; }
    int accepted() const { return m_accepted; }
    bool client_closed() const { return m_client_closed; }
    bool refused() const { return m_refused; }

    /// Every byte the current client sent, and its packets decoded.
    const bytes& raw() const { return m_raw; }
    const std::vector<server_packet>& packets() const { return m_packets; }

    /// Scrambles a packet for the current client without sending it; send_raw() must then send it, in order.
    bytes build(std::uint16_t main, std::uint16_t sub, const bytes& payload);
    void send_packet(std::uint16_t main, std::uint16_t sub, const bytes& payload);
    void send_raw(const bytes& data);
    void drop_client();

private:
    int m_listen = -1;
    int m_client = -1;
    int m_port = 0;
    int m_accepted = 0;
    bool m_client_closed = false;
    bool m_refused = false;
    bytes m_raw;
    std::vector<server_packet> m_packets;
    server_packet_codec m_codec;
    server_packet_reader m_reader{m_codec};
};

/// A port on 127.0.0.1 that is bound but not listening: a connect to it is refused at once.
class refusing_port {
public:
    refusing_port();
    ~refusing_port();
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
