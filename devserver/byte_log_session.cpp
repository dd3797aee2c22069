/*
 * Accepts a connected socket and keeps one read pending on it, counting and logging the bytes
 * without answering or keeping them. The session has no outside owner: each pending read holds a
 * shared pointer to it, and it is destroyed once a read fails and no new one is started.
 */
#include "devserver/byte_log_session.h"

#include "devserver/log.h"

#include <array>
#include <atomic>
#include <memory>

namespace devserver {
namespace {

using tcp = boost::asio::ip::tcp;

class ByteLogSession : public std::enable_shared_from_this<ByteLogSession> {
public:
    ByteLogSession(tcp::socket socket, std::string name) : socket_(std::move(socket)), name_(std::move(name)) {
        static std::atomic<unsigned> next_id{1};
        id_ = next_id++;
        boost::system::error_code error;
        // The error overload is used because a peer that has already gone would otherwise make
        // this throw. The port is then logged as 0.
        const tcp::endpoint peer = socket_.remote_endpoint(error);
        log_line("%s: connection %u from port %u", name_.c_str(), id_, error ? 0u : unsigned{peer.port()});
    }

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void start() { read_next(); }

private:
    void read_next() {
        socket_.async_read_some(boost::asio::buffer(buffer_), [self = shared_from_this()](
                                                                  const boost::system::error_code& error,
                                                                  std::size_t count) { self->on_read(error, count); });
    }

    void on_read(const boost::system::error_code& error, std::size_t count) {
        // The peer's normal close also arrives here, as an end-of-file error.
        if (error) {
            log_line("%s: connection %u closed after %llu bytes (%s)", name_.c_str(), id_,
                     static_cast<unsigned long long>(total_), error.message().c_str());
            return;
        }
        total_ += count;
        log_line("%s: connection %u read %zu bytes", name_.c_str(), id_, count);
        // The next read starts only after this one is handled, so the single buffer is never
        // shared by two reads.
        read_next();
    }

    tcp::socket socket_;
    std::string name_;
    unsigned id_ = 0;
    std::uint64_t total_ = 0;
    std::array<unsigned char, 4096> buffer_{};
};

}  // namespace

void start_byte_log_session(tcp::socket socket, std::string server_name) {
    std::make_shared<ByteLogSession>(std::move(socket), std::move(server_name))->start();
}

}  // namespace devserver
