#pragma once

#include "core/net/game_socket.h"
#include "core/net/wire_records.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace devserver_test {

/// Installs the cipher that a deployment file names for every class_game_socket of the process.
bool install_deployment_cipher(const std::filesystem::path& deployment_file);

struct ReceivedPacket {
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    std::vector<unsigned char> payload;

    wire_bytes bytes() const { return {payload.data(), payload.size()}; }
};

/// A small client of the TCP servers made of the client's own transport, pumped by the test until a condition
/// holds or a deadline passes. Never sleeps.
class PacketClient : private class_game_socket_callback {
public:
    PacketClient();
    ~PacketClient();

    /// Connects to 127.0.0.1 and pumps until the connection stands; false when it fails or the deadline passes.
    bool connect(std::uint16_t port);
    bool send(std::uint16_t main, std::uint16_t sub, wire_bytes payload = {});
    template <class Record>
    bool send_record(std::uint16_t main, std::uint16_t sub, const Record& record) {
        return send(main, sub, bytes_of(record));
    }
    void close() { socket_.socket_close(); }

    /// Pumps until `done` holds (true) or the deadline passes (false).
    bool pump_until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10));
    /// Pumps until a packet of that command arrives after the first `skip` of them; that packet, or nothing at
    /// the deadline or when the connection ends first.
    std::optional<ReceivedPacket> wait_for(std::uint16_t main, std::uint16_t sub, std::size_t skip = 0);
    /// Pumps until the server closes the connection.
    bool wait_for_close();

    const std::vector<ReceivedPacket>& packets() const { return packets_; }
    std::size_t count(std::uint16_t main, std::uint16_t sub) const;
    void forget_packets() { packets_.clear(); }
    bool closed() const { return closed_; }
    int connect_code() const { return connect_code_; }

private:
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override;

    class_game_socket socket_;
    std::vector<ReceivedPacket> packets_;
    int connect_code_ = -1;
    bool closed_ = false;
};

/// Pumps `client` on a thread of its own for as long as it lives, so that the client answers the server's
/// keep-alives while the test drives something else; the test touches the client only after it is gone.
class KeptAlive {
public:
    explicit KeptAlive(PacketClient& client)
        : thread_([this, &client] { client.pump_until([this] { return done_.load(); }, std::chrono::hours(1)); }) {}
    ~KeptAlive() {
        done_ = true;
        thread_.join();
    }
    KeptAlive(const KeptAlive&) = delete;
    KeptAlive& operator=(const KeptAlive&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace devserver_test
