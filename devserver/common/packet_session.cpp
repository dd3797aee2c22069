/*
 * Runs one client connection of the packet protocol on its socket's event loop, without locks.
 * Received bytes go into the reader, which yields whole packets; keep-alive echoes are handled
 * here and the rest goes to the service. Outgoing packets are built at the end of `outbox_`, which
 * is swapped into `writing_` whenever no write is under way. Every way of ending leads through
 * finish, which clears `open_`, and handlers that run later see that and return.
 */
#include "devserver/common/packet_session.h"

#include "devserver/common/log.h"

#include "core/net/server_packet_reader.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <cstring>
#include <vector>

namespace devserver {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Pending handlers each hold a shared reference, so the session lives as long as a read, a write
// or the timer is outstanding. Closing the socket and cancelling the timer makes them complete and
// let go.
class PacketSession final : public PacketConnection, public std::enable_shared_from_this<PacketSession> {
public:
    PacketSession(tcp::socket socket, const PacketSessionSettings& settings, std::shared_ptr<PacketService> service)
        : socket_(std::move(socket)),
          settings_(settings),
          service_(std::move(service)),
          codec_(settings.cipher),
          reader_(codec_),
          keep_alive_timer_(socket_.get_executor()) {
        // One counter for the sessions of all servers; atomic, since sessions may be created on
        // different threads.
        static std::atomic<std::uint32_t> next_id{1};
        id_ = next_id++;
    }

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the object. If the peer is already gone, port 0 is logged and the first read reports the
    // failure.
    void start() {
        boost::system::error_code error;
        const tcp::endpoint peer = socket_.remote_endpoint(error);
        log_line("%s: connection %u from port %u", name(), id_, error ? 0u : unsigned{peer.port()});
        read_next();
    }

    std::uint32_t id() const override { return id_; }
    bool open() const override { return open_; }

    bool send(std::uint16_t main, std::uint16_t sub, wire_bytes payload) override {
        // The limit is checked before the size is narrowed to int below.
        if (!open_ || payload.size() > static_cast<std::size_t>(kMaxPayloadSize)) {
            return false;
        }
        const std::size_t start = outbox_.size();
        // Makes room for the largest form the packet can take; the vector is cut to the real
        // length once it is built.
        outbox_.resize(start + kPacketHeadSize + payload.size() + kMaxPadSize);
        const int length = codec_.build(main,
                                        sub,
                                        payload.data(),
                                        static_cast<int>(payload.size()),
                                        outbox_.data() + start,
                                        static_cast<int>(outbox_.size() - start));
        if (length < 0) {
            // Takes the room back, so that a packet that could not be built leaves no stray bytes
            // between its neighbours.
            outbox_.resize(start);
            return false;
        }
        outbox_.resize(start + static_cast<std::size_t>(length));
        // While a write is under way the packet just waits: on_written sends whatever has gathered
        // by then.
        if (writing_.empty()) {
            write_next();
        }
        return true;
    }

    void close() override { finish("closed by the server"); }

private:
    const char* name() const { return settings_.server_name.c_str(); }

    void read_next() {
        socket_.async_read_some(asio::buffer(reader_.tail(), static_cast<std::size_t>(reader_.free_space())),
                                [self = shared_from_this()](const boost::system::error_code& error, std::size_t count) {
                                    self->on_read(error, count);
                                });
    }

    void on_read(const boost::system::error_code& error, std::size_t count) {
        // Closing the socket also completes the pending read, with an error; the end has been
        // logged and reported by then.
        if (!open_) {
            return;
        }
        if (error) {
            finish(error == asio::error::eof ? "closed by the client" : error.message().c_str());
            return;
        }
        reader_.commit(static_cast<int>(count));
        received_packet packet{};
        server_packet_reader::status status;
        // One read can bring several packets, or only a part of one. The service may close the
        // connection while handling a packet, so `open_` is tested before the reader is asked
        // again.
        while (open_ && (status = reader_.next(packet)) == server_packet_reader::status::packet) {
            on_packet(packet);
        }
        // Must come before the look at `status`, which belongs to an earlier packet if the loop
        // ended because the connection closed.
        if (!open_) {
            return;
        }
        if (status == server_packet_reader::status::refused) {
            finish("sent bytes that are no packet of this protocol");
            return;
        }
        read_next();
    }

    void on_packet(const received_packet& packet) {
        const wire_bytes payload(packet.data, static_cast<std::size_t>(packet.size));
        if (!keep_alive_started_) {
            // Until the client's first packet its keys are unknown: nothing may be sent before it.
            keep_alive_started_ = true;
            arm_keep_alive();
        }
        // Packets of this main command do not reach the service; those with another sub command
        // are dropped without a word.
        if (packet.command.main == kKeepAliveMain) {
            if (packet.command.sub == kKeepAliveSub) {
                on_keep_alive_echo(payload);
            }
            return;
        }
        service_->on_packet(shared_from_this(), packet.command, payload);
    }

    void on_keep_alive_echo(wire_bytes payload) {
        // The echo must answer a keep-alive that is still waiting and repeat its four bytes
        // exactly; a second echo of the same one ends the connection.
        const bool expected = echo_pending_ && payload.size() == sizeof keep_alive_payload_ &&
                              std::memcmp(payload.data(), keep_alive_payload_, sizeof keep_alive_payload_) == 0;
        if (!expected) {
            finish("echoed a keep-alive that was not sent");
            return;
        }
        echo_pending_ = false;
        missed_ = 0;
    }

    void arm_keep_alive() {
        keep_alive_timer_.expires_after(settings_.keep_alive_interval);
        keep_alive_timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
            if (!error) {
                self->on_keep_alive_timer();
            }
        });
    }

    void on_keep_alive_timer() {
        if (!open_) {
            return;
        }
        // No new keep-alive goes out while one is unanswered. With an interval of 5 seconds, one
        // sent at second 5 is missed at 10, 15 and 20, and the third miss closes the connection.
        if (echo_pending_) {
            if (++missed_ >= kKeepAliveMisses) {
                finish("did not echo the keep-alive");
                return;
            }
        } else {
            // The count makes each payload differ from the one before, so a late echo cannot pass
            // for the current one.
            ++keep_alive_count_;
            store_le32(keep_alive_payload_, keep_alive_count_);
            // If the packet was not queued, no echo is awaited and the next tick tries again with
            // a new number.
            echo_pending_ = send(kKeepAliveMain, kKeepAliveSub, wire_bytes(keep_alive_payload_));
        }
        arm_keep_alive();
    }

    /// Everything queued goes out in one write: a reply of many packets costs one or two writes, not one each.
    void write_next() {
        // `writing_` must be empty here, so the swap leaves `outbox_` empty and ready for new
        // packets. The bytes must then stay untouched until on_written, because the write refers
        // to them without copying.
        writing_.swap(outbox_);
        asio::async_write(socket_,
                          asio::buffer(writing_),
                          [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                              self->on_written(error);
                          });
    }

    void on_written(const boost::system::error_code& error) {
        if (!open_) {
            return;
        }
        if (error) {
            finish(error.message().c_str());
            return;
        }
        // Marks the write as done, and must precede write_next: otherwise the swap would put the
        // sent bytes back in the queue.
        writing_.clear();
        if (!outbox_.empty()) {
            write_next();
        }
    }

    /// Ends the connection once: the service forgets it before this returns.
    void finish(const char* why) {
        if (!open_) {
            return;
        }
        // Cleared before anything else, so a service that calls close or send from on_closed gets
        // an immediate return instead of a second ending.
        open_ = false;
        log_line("%s: connection %u ends: %s", name(), id_, why);
        boost::system::error_code ignored;
        keep_alive_timer_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        // Only the waiting packets are dropped. `writing_` is left alone, since the aborted write
        // may refer to it until its handler has run.
        outbox_.clear();
        // Keeps the session alive until this returns, even if the service gives up its last
        // reference in on_closed.
        const std::shared_ptr<PacketSession> self = shared_from_this();
        service_->on_closed(self);
    }

    tcp::socket socket_;
    // A copy, so the caller's settings need not outlive the connection.
    const PacketSessionSettings settings_;
    std::shared_ptr<PacketService> service_;
    server_packet_codec codec_;
    server_packet_reader reader_;
    asio::steady_timer keep_alive_timer_;
    std::vector<unsigned char> outbox_;  // scrambled packets waiting for the write under way
    std::vector<unsigned char> writing_; // the bytes of the write under way; empty when none is
    std::uint32_t id_ = 0;
    bool open_ = true;
    bool keep_alive_started_ = false;
    bool echo_pending_ = false;
    int missed_ = 0;
    std::uint32_t keep_alive_count_ = 0;
    unsigned char keep_alive_payload_[4] = {};
};

} // namespace

void start_packet_session(tcp::socket socket, const PacketSessionSettings& settings,
                          std::shared_ptr<PacketService> service) {
    // No reference is kept here: the handler of the first read holds the session from now on.
    std::make_shared<PacketSession>(std::move(socket), settings, std::move(service))->start();
}

} // namespace devserver
