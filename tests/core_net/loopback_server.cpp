/*
 * Plays the server's end of a connection for one client at a time. Each poll() either accepts a
 * client or does one read; what is read is kept raw and also passed through the reader, which
 * yields decoded packets. Reader and build() share one codec, so the key found in the client's
 * first packet also governs the replies. State that belongs to a connection is cleared in
 * drop_client(), which a new accept goes through as well.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

// Port 0 lets the system choose a free port, which getsockname() then reads back, so tests running
// side by side do not collide. On failure the test is marked as failed, `port` stays unchanged and
// the descriptor, possibly -1, is returned.
int bound_socket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ADD_FAILURE() << "cannot bind a loopback socket: errno " << errno;
        return fd;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

loopback_server::loopback_server(const CipherConstants& constants) : m_codec(constants) {
    m_listen = bound_socket(m_port);
    if (::listen(m_listen, 4) != 0) {
        ADD_FAILURE() << "listen failed: errno " << errno;
    }
}

loopback_server::~loopback_server() {
    drop_client();
    ::close(m_listen);
}

void loopback_server::poll() {
    pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_client, POLLIN, 0}};
    // A client that has closed is left out: its socket stays readable at end of stream, so poll()
    // would return at once each time.
    const int count = m_client >= 0 && !m_client_closed ? 2 : 1;
    if (::poll(fds, static_cast<nfds_t>(count), 1) <= 0) {
        return;
    }
    if (fds[0].revents & POLLIN) {
        // Dropping the old client first clears its bytes and restarts the reader. The return is
        // needed because fds[1] still describes the socket just closed.
        drop_client();
        m_client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        m_accepted += m_client >= 0 ? 1 : 0;
        return;
    }
    // Tests for any event, not just POLLIN, so a hang-up or error also reaches recv() and is
    // recorded as a close.
    if (count == 2 && fds[1].revents != 0) {
        unsigned char chunk[4096];
        const ssize_t n = ::recv(m_client, chunk, sizeof chunk, 0);
        if (n <= 0) {
            m_client_closed = true;
            return;
        }
        // Stored before decoding, so raw() is complete even when the reader refuses the data.
        m_raw.insert(m_raw.end(), chunk, chunk + n);
        for (ssize_t at = 0; at < n;) {
            // The reader may take less than offered when its buffer is full; taking out the
            // finished packets below makes room for the rest.
            const int taken = m_reader.append(chunk + at, static_cast<int>(n - at));
            at += taken;
            received_packet packet{};
            server_packet_reader::status status;
            while ((status = m_reader.next(packet)) == server_packet_reader::status::packet) {
                m_packets.push_back(
                    {packet.command.main, packet.command.sub, bytes(packet.data, packet.data + packet.size)});
            }
            // With nothing taken and no packet left to remove, the loop could not move on.
            if (status == server_packet_reader::status::refused || taken == 0) {
                m_refused = true;
                return;
            }
        }
    }
}

bytes loopback_server::build(std::uint16_t main, std::uint16_t sub, const bytes& payload) {
    unsigned char packet[kMaxPacketSize + kMaxPadSize];
    const int length =
        m_codec.build(main, sub, payload.data(), static_cast<int>(payload.size()), packet, sizeof packet);
    EXPECT_GT(length, 0);
    // A failed build gives an empty result; the EXPECT above has already recorded the failure.
    return bytes(packet, packet + std::max(length, 0));
}

void loopback_server::send_packet(std::uint16_t main, std::uint16_t sub, const bytes& payload) {
    send_raw(build(main, sub, payload));
}

void loopback_server::send_raw(const bytes& data) {
    ASSERT_TRUE(has_client());
    for (std::size_t sent = 0; sent < data.size();) {
        // MSG_NOSIGNAL turns a vanished peer into an error return, where SIGPIPE would end the
        // test program. One call may send only part, hence the loop.
        const ssize_t n = ::send(m_client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        ASSERT_GT(n, 0) << "errno " << errno;
        sent += static_cast<std::size_t>(n);
    }
}

void loopback_server::drop_client() {
    if (m_client >= 0) {
        ::close(m_client);
    }
    // m_accepted is kept, since callers compare it before and after a connect.
    m_client = -1;
    m_client_closed = false;
    m_refused = false;
    m_raw.clear();
    m_packets.clear();
    m_reader.reset();
}

refusing_port::refusing_port() { m_socket = bound_socket(m_port); }

refusing_port::~refusing_port() { ::close(m_socket); }
