/*
 * Accepts loopback connections and either hands each to the server's handler or mistreats it as
 * the current fault mode asks. One accept is pending at a time: its completion arms the next
 * before the connection is dealt with. Closing raises a generation number that each accept and
 * retry carries, so completions from before a close are recognised and dropped. The port chosen at
 * the first open is kept, which lets the listener leave `refuse` on the same address.
 */
#include "devserver/common/listener.h"

#include "devserver/common/log.h"

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <chrono>
#include <memory>

namespace devserver {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

constexpr auto kAcceptRetryDelay = std::chrono::milliseconds(100);

/// Sends the garbage once, then reads and drops whatever the peer sends until it goes away.
class GarbageSession : public std::enable_shared_from_this<GarbageSession> {
public:
    explicit GarbageSession(tcp::socket socket) : socket_(std::move(socket)) {}

    // The handlers hold the only lasting reference to the session. When a write or read fails,
    // nothing is armed again, the last reference goes and the socket closes with it. Must be
    // called on an object owned by a shared_ptr.
    void start() {
        asio::async_write(socket_,
                          asio::buffer(garbage_bytes()),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                              if (!error) {
                                  self->drain();
                              }
                          });
    }

private:
    void drain() {
        socket_.async_read_some(asio::buffer(buffer_),
                                [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                                    if (!error) {
                                        self->drain();
                                    }
                                });
    }

    tcp::socket socket_;
    std::array<char, 4096> buffer_{};
};

} // namespace

// Built once by a shift-and-xor generator with a fixed start value, so each run and each
// connection gets the same 64 bytes.
const std::string& garbage_bytes() {
    static const std::string bytes = [] {
        std::string text(64, '\0');
        std::uint32_t state = 0x9e3779b9;
        for (char& c : text) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = static_cast<char>(state >> 24);
        }
        // The generator could produce a forbidden value at these two places, so they are
        // overwritten after the loop.
        text[0] = '\x9d'; // not 'H'
        text[3] = '\xa5'; // not the packet kind 0x44
        return text;
    }();
    return bytes;
}

Listener::Listener(asio::io_context& io, std::string name, ConnectionHandler on_connection)
    : name_(std::move(name)), on_connection_(std::move(on_connection)), acceptor_(io), retry_timer_(io) {}

// Port 0 lets the system pick a free one.
std::optional<std::string> Listener::open() { return listen(0); }

std::optional<std::string> Listener::listen(std::uint16_t port) {
    boost::system::error_code error;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        // Lets `refuse` give the port up and take it back while accepted connections still use it.
        acceptor_.set_option(tcp::acceptor::reuse_address(true), error);
    }
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
    }
    // Only the first successful listen records the port. A later one is given `port_` itself, so
    // the number clients were told stays valid.
    if (!error && port_ == 0) {
        port_ = acceptor_.local_endpoint(error).port();
    }
    // Each step above ran only if those before it succeeded, so this is the first failure. Closing
    // the acceptor lets a later attempt open it again.
    if (error) {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        return name_ + ": cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.message();
    }
    accept_next();
    return std::nullopt;
}

void Listener::accept_next() {
    // The handler keeps a bare `this`, so the listener must outlive the handlers pending on its
    // io_context. The generation is copied now, to be compared with the current one on completion.
    acceptor_.async_accept(
        [this, generation = generation_](const boost::system::error_code& error, tcp::socket socket) {
            on_accepted(generation, error, std::move(socket));
        });
}

void Listener::on_accepted(std::uint64_t generation, const boost::system::error_code& error, tcp::socket socket) {
    // An accept can complete successfully just before a close and run its handler after it; the
    // generation catches that case, which the abort code does not. The socket closes as it goes
    // out of scope.
    if (error == asio::error::operation_aborted || generation != generation_) {
        return;
    }
    if (error) {
        // Such as running out of descriptors: try again a little later rather than spin.
        log_line("%s: accept failed: %s", name_.c_str(), error.message().c_str());
        retry_timer_.expires_after(kAcceptRetryDelay);
        retry_timer_.async_wait([this, generation](const boost::system::error_code& wait_error) {
            // The listener may have been closed, or closed and reopened, during the delay; a
            // reopened one already has its own accept pending.
            if (!wait_error && generation == generation_ && acceptor_.is_open()) {
                accept_next();
            }
        });
        return;
    }
    // Armed before the hand-over, so accepting goes on even if the connection handler throws.
    accept_next();

    boost::system::error_code option_error;
    socket.set_option(tcp::no_delay(true), option_error);
    if (option_error) {
        log_line("%s: cannot set TCP_NODELAY: %s", name_.c_str(), option_error.message().c_str());
    }
    // The mode is read when the accept completes, so a change also affects clients still waiting
    // in the system's queue.
    switch (fault_) {
        case FaultMode::none:
            on_connection_(std::move(socket));
            break;
        case FaultMode::garbage:
            log_line("%s: sending garbage to a new connection", name_.c_str());
            std::make_shared<GarbageSession>(std::move(socket))->start();
            break;
        case FaultMode::refuse: // a connection that was queued before the acceptor closed
        case FaultMode::close: {
            log_line("%s: closing a new connection at once", name_.c_str());
            boost::system::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            break;
        }
    }
}

// Only entering or leaving `refuse` touches the acceptor; a change among the other modes just sets
// the field that the next accepted connection reads.
std::optional<std::string> Listener::set_fault(FaultMode mode) {
    const FaultMode before = fault_;
    fault_ = mode;
    if (mode == FaultMode::refuse && before != FaultMode::refuse) {
        close();
    } else if (mode != FaultMode::refuse && before == FaultMode::refuse) {
        if (auto error = listen(port_)) {
            // The port could not be taken back, so the mode returns to `refuse` and still matches
            // the closed acceptor; the caller may try again.
            fault_ = FaultMode::refuse;
            return error;
        }
    }
    log_line("%s: fault mode %s", name_.c_str(), fault_mode_name(mode));
    return std::nullopt;
}

// Leaves `port_` and the fault mode as they are. Raising the generation first makes handlers that
// are already queued return without effect.
void Listener::close() {
    ++generation_;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    retry_timer_.cancel();
}

} // namespace devserver
