#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for transfer tests. It answers each request from a table of canned
// replies by path, one request per connection, on a thread of its own, and keeps every request it received.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class loopback_http_server {
public:
    struct reply {
        std::string status = "200 OK";
        std::string headers; ///< extra header lines, each ending in "\r\n"
        std::string body;
        /// Sends the headers (with the full Content-Length) and this many bytes of the body, then stalls until
        /// the client gives up or the server stops.
        long stall_after = -1;
    };

    loopback_http_server();
    ~loopback_http_server();
    loopback_http_server(const loopback_http_server&) = delete;
    loopback_http_server& operator=(const loopback_http_server&) = delete;

    /// Must be set before a client asks; a path without a route gets 404.
    void route(const std::string& path, reply r);
    std::string url(const std::string& path) const;

    /// The raw requests received so far (head and body).
    std::vector<std::string> requests() const;

private:
    void serve();
    void answer(int client);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, reply> m_routes;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

/// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused at once.
class refusing_port {
public:
    refusing_port();
    ~refusing_port();
    refusing_port(const refusing_port&) = delete;
    refusing_port& operator=(const refusing_port&) = delete;
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};
