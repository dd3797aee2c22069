/*
 * Logs many clients on at the same moment, one thread and one blocking socket each, and returns
 * one outcome per logon in the order given. A BurstClient connects, sends its record and reads
 * until the logon finishes, is refused or fails. Each thread writes only its own outcome, and the
 * caller reads them after joining, so no lock is needed.
 */
#include "logon_burst.h"

#include "core/net/client_packet_codec.h"
#include "core/net/packet_framer.h"
#include "core/net/packet_head.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>

namespace devserver_test {
namespace {

using Clock = std::chrono::steady_clock;

// Good for one logon. It writes into the caller's outcome through a reference, so the outcome must
// outlive it and must not move.
class BurstClient {
public:
    BurstClient(const ::CipherConstants& cipher, BurstOutcome& outcome) : codec_(cipher), outcome_(outcome) {}
    ~BurstClient() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // An empty failure means that the exchange worked, even if the server refused the logon. The
    // wait is set once reading has begun, also when that ends in a failure; a failed connect or
    // send leaves it untouched.
    void run(std::uint16_t port, const BurstLogon& logon, Clock::time_point start, Clock::time_point until) {
        if (!connect(port)) {
            outcome_.failure = std::string("connect: ") + std::strerror(errno);
            return;
        }
        if (!send(MDM_GP_LOGON, logon.sub, logon.record)) {
            outcome_.failure = "the logon record could not be sent";
            return;
        }
        while (outcome_.failure.empty() && !ended()) {
            read_some(until);
        }
        outcome_.wait = Clock::now() - start;
    }

private:
    bool connect(std::uint16_t port) {
        // Stored before connecting, so that the destructor closes the socket even if the connect
        // fails.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            return false;
        }
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    bool send(std::uint16_t main, std::uint16_t sub, const std::vector<unsigned char>& payload) {
        unsigned char packet[kSendBufferSize];
        // Must come before the copy, which would otherwise run past the stack buffer.
        if (payload.size() > static_cast<std::size_t>(kMaxPayloadSize)) {
            return false;
        }
        write_packet_head(packet, {0, 0, 0, {main, sub}});
        std::memcpy(packet + kPacketHeadSize, payload.data(), payload.size());
        const int length =
            codec_.EncryptBuffer(packet, kPacketHeadSize + static_cast<int>(payload.size()), sizeof packet);
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A partial write counts as a failure.
        return length > 0 && ::send(fd_, packet, static_cast<std::size_t>(length), MSG_NOSIGNAL) == length;
    }

    bool ended() const { return outcome_.finished || outcome_.error.has_value(); }

    // Waits for data once, reads once and handles the packets that are then complete. Each way of
    // getting nothing sets a failure, which ends the loop in run().
    void read_some(Clock::time_point until) {
        // Rounds down to whole milliseconds, so 0.6 ms left counts as 0 and the time is up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd poll_fd{.fd = fd_, .events = POLLIN, .revents = 0};
        if (left <= 0 || ::poll(&poll_fd, 1, static_cast<int>(left)) <= 0) {
            outcome_.failure = "no end of the logon in time";
            return;
        }
        const ssize_t count = ::recv(fd_, framer_.tail(), static_cast<std::size_t>(framer_.free_space()), 0);
        if (count <= 0) {
            outcome_.failure = "the server closed the connection";
            return;
        }
        framer_.commit(static_cast<int>(count));
        // One read may bring several packets or only part of one; a part stays in the framer for
        // the next read. Packets behind the finish in the same read are still recorded.
        while (outcome_.failure.empty() && framer_.peek() == packet_framer::state::ready) {
            unsigned char packet[kMaxPacketSize + kMaxPadSize];
            const int length = framer_.take(packet, kMaxPacketSize);
            if (!codec_.CrevasseBuffer(packet, length, sizeof packet)) {
                outcome_.failure = "a packet failed its check";
                return;
            }
            on_packet(read_packet_head(packet).command,
                      wire_bytes(packet + kPacketHeadSize, static_cast<std::size_t>(length - kPacketHeadSize)));
        }
        // Checked after the loop, so that good packets ahead of the bad bytes are handled first.
        if (framer_.peek() == packet_framer::state::refused) {
            outcome_.failure = "bytes that are no packet";
        }
    }

    // Keep-alives are neither recorded nor echoed. Other commands are listed in order of arrival,
    // but only those of MDM_GP_LOGON can end the logon. Success alone does not: the finish must
    // follow.
    void on_packet(CMD_Command command, wire_bytes payload) {
        if (command.main == kKeepAliveMain) {
            return;
        }
        outcome_.commands.push_back(command);
        if (command.main != MDM_GP_LOGON) {
            return;
        }
        if (command.sub == SUB_GP_LOGON_SUCCESS) {
            outcome_.success = read_logon_success(payload);
        } else if (command.sub == SUB_GP_LOGON_ERROR) {
            outcome_.error = read_logon_error(payload);
            // Without an error value ended() would stay false, so the failure is what stops the
            // reading.
            if (!outcome_.error) {
                outcome_.failure = "an unreadable logon failure";
            }
        } else if (command.sub == SUB_GP_LOGON_FINISH) {
            outcome_.finished = true;
        }
    }

    client_packet_codec codec_;
    packet_framer framer_;
    BurstOutcome& outcome_;
    int fd_ = -1;
};

} // namespace

std::vector<BurstOutcome> log_on_at_once(std::uint16_t port, const ::CipherConstants& cipher,
                                         const std::vector<BurstLogon>& logons, std::chrono::milliseconds limit) {
    // Sized up front and never resized, because the clients hold references to its elements.
    std::vector<BurstOutcome> outcomes(logons.size());
    // One count more than there are clients, for this thread: 3 logons make 4, so no client starts
    // before the deadline is set.
    std::latch ready(static_cast<std::ptrdiff_t>(logons.size()) + 1);
    Clock::time_point until;
    std::vector<std::thread> threads;
    threads.reserve(logons.size());
    for (std::size_t i = 0; i < logons.size(); ++i) {
        threads.emplace_back([&, i] {
            // The framer's buffer is large: on the heap rather than on a thread's stack.
            auto client = std::make_unique<BurstClient>(cipher, outcomes[i]);
            ready.arrive_and_wait();
            // The start is taken after the latch, which keeps thread start-up and the client's
            // construction out of the measured wait.
            client->run(port, logons[i], Clock::now(), until);
        });
    }
    // Written before this thread arrives at the latch, which makes the value visible to the
    // clients once they pass it. They all share this one deadline.
    until = Clock::now() + limit;
    ready.arrive_and_wait();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return outcomes;
}

} // namespace devserver_test
