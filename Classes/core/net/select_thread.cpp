/*
 * Runs one TCP connection on its own thread: run() copies the address and port, connects,
 * publishes the socket, then receives into a fixed buffer until the connection ends. Another
 * thread drains that buffer with get_receive_buffer(), sends with set_send_buffer() and collects
 * the outcome with take_events(). One lock guards the state both sides share, and it is released
 * around the slow calls: lookup, connect, send and sleep. Address and port must be set before
 * run() starts, since it reads them once.
 */
#include "core/net/select_thread.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kPollMilliseconds = 1;

void pause_a_moment() { std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds)); }

} // namespace

// Called here because run() uses members of this class, which are gone by the time the base
// destructor runs.
class_select_thread::~class_select_thread() { terminate(); }

int class_select_thread::get_connect_code() {
    class_self_thread_lock hold(m_lock);
    return m_connect_code;
}

void class_select_thread::set_connect_code(int code) {
    class_self_thread_lock hold(m_lock);
    m_connect_code = code;
}

int class_select_thread::get_close_code() {
    class_self_thread_lock hold(m_lock);
    return m_close_code;
}

void class_select_thread::set_close_code(int code) {
    class_self_thread_lock hold(m_lock);
    m_close_code = code;
}

bool class_select_thread::get_connect_status() {
    class_self_thread_lock hold(m_lock);
    return m_connect_status;
}

void class_select_thread::set_connect_status(bool connected) {
    class_self_thread_lock hold(m_lock);
    m_connect_status = connected;
}

std::string class_select_thread::get_address() {
    class_self_thread_lock hold(m_lock);
    return m_address;
}

void class_select_thread::set_address(std::string address) {
    class_self_thread_lock hold(m_lock);
    m_address = std::move(address);
}

int class_select_thread::get_port() {
    class_self_thread_lock hold(m_lock);
    return m_port;
}

void class_select_thread::set_port(int port) {
    class_self_thread_lock hold(m_lock);
    m_port = port;
}

void class_select_thread::take_events(int& connect_code, int& close_code) {
    class_self_thread_lock hold(m_lock);
    connect_code = m_connect_code;
    close_code = m_close_code;
    m_connect_code = kNoEvent;
    m_close_code = kNoEvent;
}

void class_select_thread::discard() {
    class_self_thread_lock hold(m_lock);
    m_receive_fill = 0;
    m_connect_code = kNoEvent;
    m_close_code = kNoEvent;
}

// With 10 bytes buffered and a max of 4, the first 4 are copied out and the other 6 move to the
// front. A negative max takes nothing.
int class_select_thread::get_receive_buffer(unsigned char* dst, int max) {
    class_self_thread_lock hold(m_lock);
    if (dst == nullptr) {
        return m_receive_fill;
    }
    const int count = std::clamp(max, 0, m_receive_fill);
    std::memcpy(dst, m_receive_buffer, static_cast<std::size_t>(count));
    m_receive_fill -= count;
    // The ranges may overlap, hence memmove. The remainder must start at index 0, because
    // receiving appends at m_receive_fill.
    std::memmove(m_receive_buffer, m_receive_buffer + count, static_cast<std::size_t>(m_receive_fill));
    return count;
}

bool class_select_thread::set_send_buffer(const unsigned char* data, int size) {
    int fd = -1;
    {
        class_self_thread_lock hold(m_lock);
        if (!m_connect_status || m_socket < 0) {
            return false;
        }
        fd = m_socket;
        // Counted under the same lock that read the socket, so close_socket() cannot find zero
        // between the two steps and close the descriptor.
        ++m_sends_in_flight;
    }
    int error = 0;
    for (int sent = 0; sent < size;) {
        // The kernel may take only part: of 1000 bytes it might accept 600, and the next pass
        // sends 400 from offset 600. MSG_NOSIGNAL turns a broken connection into an error return
        // instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(fd, data + sent, static_cast<std::size_t>(size - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = get_last_error();
            break;
        }
        sent += static_cast<int>(n);
    }
    class_self_thread_lock hold(m_lock);
    --m_sends_in_flight;
    // Whichever side ends the connection first stores the close code; a send that fails after that
    // still returns false but leaves the code alone.
    if (error != 0 && m_connect_status) {
        m_close_code = error;
        m_connect_status = false;
    }
    return error == 0;
}

// Tries the resolved addresses, IPv4 or IPv6, in order and returns the first connected descriptor,
// which the caller must close, or -1.
int class_select_thread::connect_socket(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &results) != 0) {
        return -1;
    }
    int fd = -1;
    for (const addrinfo* at = results; at != nullptr && fd < 0; at = at->ai_next) {
        fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd >= 0 && ::connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(results);
    return fd;
}

void class_select_thread::run() {
    std::string address;
    int port = 0;
    {
        class_self_thread_lock hold(m_lock);
        m_receive_fill = 0;
        m_connect_code = kNoEvent;
        m_close_code = kNoEvent;
        m_connect_status = false;
        // Copied so that the lookup and connect, which can block for long, run without the lock.
        address = m_address;
        port = m_port;
    }

    const int fd = connect_socket(address, port);
    if (fd < 0) {
        set_connect_code(kConnectFailed);
        return;
    }

    pollfd writable{fd, POLLOUT, 0};
    while (::poll(&writable, 1, -1) < 0 && errno == EINTR) {}
    int error = 0;
    socklen_t error_size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &error_size) != 0) {
        error = get_last_error();
    }
    // The descriptor has not been published in m_socket yet, so no send can be using it and it is
    // closed directly.
    if (error != 0) {
        ::close(fd);
        set_connect_code(error);
        return;
    }
    // Packets are small and answered one by one: none may wait for Nagle's coalescing.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        // Connected and usable in one step: an owner may send from inside its connect event.
        class_self_thread_lock hold(m_lock);
        m_socket = fd;
        m_connect_status = true;
        m_connect_code = 0;
    }

    const int close_code = receive_until_closed(fd);
    {
        class_self_thread_lock hold(m_lock);
        if (m_connect_status) { // else a failed send has already stored its code
            m_close_code = close_code;
            // Cleared before close_socket(), so that new sends are refused and the count it waits
            // on can only fall.
            m_connect_status = false;
        }
    }
    close_socket(fd);
}

int class_select_thread::receive_until_closed(int fd) {
    for (;;) {
        if (is_wait_exit()) {
            return kNoEvent; // a requested close reports nothing
        }
        if (!get_connect_status()) {
            return kNoEvent; // a failed send ended the connection
        }
        pollfd readable{fd, POLLIN, 0};
        // The short timeout brings an idle connection back to the two checks above about every
        // millisecond.
        const int ready = ::poll(&readable, 1, kPollMilliseconds);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return get_last_error();
        }
        if (ready == 0) {
            continue;
        }
        bool full = false;
        {
            class_self_thread_lock hold(m_lock);
            const int room = kSocketBufferSize - m_receive_fill;
            if (room == 0) {
                full = true;
            } else {
                // An orderly close returns 0 without setting errno, so a leftover value must not
                // pass for its reason.
                errno = 0;
                // The lock is held here, so the call must not block: senders and the draining
                // thread need the same lock.
                const ssize_t n =
                    ::recv(fd, m_receive_buffer + m_receive_fill, static_cast<std::size_t>(room), MSG_DONTWAIT);
                if (n > 0) {
                    m_receive_fill += static_cast<int>(n);
                } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    return get_last_error(); // after 0, the peer closed in order
                }
            }
        }
        // Sleeps after the lock is released, or the buffer could not be drained. Unread bytes wait
        // in the kernel meanwhile, and TCP flow control slows the peer.
        if (full) {
            pause_a_moment(); // until the engine thread drains the buffer
        }
    }
}

void class_select_thread::close_socket(int fd) {
    // Wake a send that blocks on a peer that no longer reads, then wait for it before the number can be reused.
    ::shutdown(fd, SHUT_RDWR);
    for (;;) {
        {
            class_self_thread_lock hold(m_lock);
            if (m_sends_in_flight == 0) {
                // Reset under the lock that saw the count at zero, so no later send can pick up
                // the descriptor about to be closed.
                m_socket = -1;
                break;
            }
        }
        pause_a_moment();
    }
    ::close(fd);
}
