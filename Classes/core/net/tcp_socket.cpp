/*
 * Passes requests from the engine thread to the worker and, on each socket_update(), passes the
 * worker's results to the callback. m_close_requests links the two: it shows an update that one of
 * its own callbacks has closed the socket.
 */
#include "core/net/tcp_socket.h"

bool class_socket::socket_connect(std::string address, int port) {
    if (address.empty() || port <= 0 || port > 65535 || m_thread.is_running()) {
        return false;
    }
    // Drops what the previous connection left behind, which would otherwise be reported as the new
    // one's.
    m_thread.discard();
    m_thread.set_address(std::move(address));
    m_thread.set_port(port);
    return m_thread.start();
}

void class_socket::socket_close() {
    ++m_close_requests;
    m_thread.terminate();
    // The peer may have closed while we stopped: that close was asked for and is not reported.
    m_thread.discard();
}

bool class_socket::socket_active() { return m_thread.get_connect_status(); }

bool class_socket::socket_send(const unsigned char* data, int size) { return m_thread.set_send_buffer(data, size); }

int class_socket::socket_receive(unsigned char* dst, int max) { return m_thread.get_receive_buffer(dst, max); }

void class_socket::socket_update() {
    int connect_code = class_select_thread::kNoEvent;
    int close_code = class_select_thread::kNoEvent;
    m_thread.take_events(connect_code, close_code);
    if (m_callback == nullptr) {
        return;
    }
    // If the count is 3 and on_socket_connect() closes, it becomes 4 and the rest of this update
    // is dropped. That holds even if the callback reconnects at once, when the worker's state
    // would look active again.
    const unsigned requests = m_close_requests;
    if (connect_code != class_select_thread::kNoEvent) {
        m_callback->on_socket_connect(connect_code);
    }
    if (requests != m_close_requests) {
        return;
    }
    // Only asks for the count; the bytes stay buffered until socket_receive(). Coming before the
    // close lets the callback read the last data first.
    if (const int buffered = m_thread.get_receive_buffer(nullptr, 0); buffered > 0) {
        m_callback->on_socket_receive(buffered);
    }
    if (requests != m_close_requests) {
        return;
    }
    if (close_code != class_select_thread::kNoEvent) {
        m_callback->on_socket_close(close_code);
    }
}
