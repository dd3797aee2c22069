#pragma once
// Turns the socket thread's state into events on the engine thread.
#include <string>

#include "core/net/select_thread.h"

class class_socket_callback {
public:
    virtual void on_socket_connect(int code) = 0;
    virtual void on_socket_receive(int bytes) = 0; // bytes wait in the socket thread's buffer
    virtual void on_socket_close(int code) = 0;

protected:
    ~class_socket_callback() = default;
};

class class_socket {
public:
    /// Refuses an empty address, a port outside 1..65535 or a worker that still runs; else starts connecting.
    bool socket_connect(std::string address, int port);

    /// Stops the worker and waits for it. Nothing that was pending is reported afterwards.
    void socket_close();

    bool socket_active();

    /// True while a worker thread runs (connecting, connected, or just ending).
    bool socket_busy() const { return m_thread.is_running(); }

    bool socket_send(const unsigned char* data, int size);

    /// Moves at most `max` buffered bytes to `dst`; with a null `dst`, returns the number buffered.
    int socket_receive(unsigned char* dst, int max);

    /// Reports, in this order: a connect result, buffered bytes, a close.
    void socket_update();

    void set_socket_callback(class_socket_callback* callback) { m_callback = callback; }

private:
    class_select_thread m_thread;
    class_socket_callback* m_callback = nullptr;
    unsigned m_close_requests = 0; // a callback that closes stops the rest of its update
};
