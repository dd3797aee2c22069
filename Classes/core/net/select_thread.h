#pragma once
// The socket thread of one server connection: connects, then receives into a buffer that the engine thread drains.
#include <string>

#include "core/net/packet_head.h"
#include "core/net/thread.h"
#include "core/net/thread_lock.h"

class class_select_thread : public class_thread {
public:
    static constexpr int kNoEvent = -1;
    static constexpr int kConnectFailed = 1; // name lookup failed or no address accepted the connection

    class_select_thread() = default;
    ~class_select_thread() override;

    void run() override;

    int get_connect_code();
    void set_connect_code(int code);
    int get_close_code();
    void set_close_code(int code);
    bool get_connect_status();
    void set_connect_status(bool connected);
    std::string get_address();
    void set_address(std::string address);
    int get_port();
    void set_port(int port);

    /// Reads and clears the connect and close codes together, so that no event is lost between them.
    void take_events(int& connect_code, int& close_code);

    /// Forgets buffered bytes and pending events; for a close that the owner asked for, after terminate().
    void discard();

    /// Moves at most `max` buffered bytes to `dst` and returns how many; with a null `dst`, the number buffered.
    int get_receive_buffer(unsigned char* dst, int max);

    /// Sends all of `data`, blocking. A failure ends the connection with the system error as its close code.
    bool set_send_buffer(const unsigned char* data, int size);

private:
    int connect_socket(const std::string& address, int port);
    int receive_until_closed(int fd);
    void close_socket(int fd);

    class_thread_lock m_lock;
    unsigned char m_receive_buffer[kSocketBufferSize] = {};
    int m_receive_fill = 0;
    int m_connect_code = kNoEvent;
    int m_close_code = kNoEvent;
    bool m_connect_status = false;
    int m_socket = -1;
    std::string m_address;
    int m_port = 0;
    int m_sends_in_flight = 0; // the descriptor is not closed under a running send
};
