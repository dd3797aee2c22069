/*
 * Gives the tests a TCP client that runs on the client's own socket class and is driven by the
 * calling thread. The socket reports through the three callbacks at the end, which store the
 * connect code, the closed flag and a copy of each packet. The waiting methods all go through
 * pump_until, which updates the socket until a condition on that stored state holds. The cipher is
 * installed separately, for the whole process, from a deployment file.
 */
#include "packet_client.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace devserver_test {

// An unreadable file gives empty text, which does not parse to an object, so it ends in false like
// a missing cipher section.
bool install_deployment_cipher(const std::filesystem::path& deployment_file) {
    std::ifstream in(deployment_file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (!document.IsObject() || !document.HasMember("cipher") || !document["cipher"].IsObject()) {
        return false;
    }
    const rapidjson::Value& c = document["cipher"];
    ::CipherConstants constants{};
    // Fills one byte map, and refuses it unless it is an array of exactly 256 entries.
    const auto read_map = [&c](const char* key, std::uint8_t(&map)[256]) {
        if (!c.HasMember(key) || !c[key].IsArray() || c[key].Size() != 256) {
            return false;
        }
        for (rapidjson::SizeType i = 0; i < 256; ++i) {
            map[i] = static_cast<std::uint8_t>(c[key][i].GetUint());
        }
        return true;
    };
    if (!read_map("send_byte_map", constants.send_byte_map) || !read_map("recv_byte_map", constants.recv_byte_map)) {
        return false;
    }
    constants.packet_key = c["packet_key"].GetUint();
    constants.multiplier = c["multiplier"].GetUint();
    constants.addend = c["addend"].GetUint();
    constants.offset_step = static_cast<std::uint8_t>(c["offset_step"].GetUint());
    constants.seed = static_cast<std::uint16_t>(c["seed"].GetUint());
    constants.initial_key = c["initial_key"].GetUint();
    return class_game_socket::set_cipher(constants);
}

PacketClient::PacketClient() { socket_.set_socket_callback(this); }

PacketClient::~PacketClient() { socket_.socket_close(); }

bool PacketClient::connect(std::uint16_t port) {
    // -1 stands for no answer yet, so it has to be reset before the call or a second connect would
    // take the previous code for its own. Code 0 is success.
    connect_code_ = -1;
    closed_ = false;
    if (!socket_.socket_connect("127.0.0.1", port)) {
        return false;
    }
    return pump_until([this] { return connect_code_ != -1; }) && connect_code_ == 0;
}

bool PacketClient::send(std::uint16_t main, std::uint16_t sub, wire_bytes payload) {
    return socket_.send_data(main, sub, const_cast<unsigned char*>(payload.data()), static_cast<int>(payload.size()));
}

// The condition is tested before the clock, so one that already holds returns true without
// touching the socket.
bool PacketClient::pump_until(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        socket_.update();
        std::this_thread::yield();
    }
    return true;
}

std::optional<ReceivedPacket> PacketClient::wait_for(std::uint16_t main, std::uint16_t sub, std::size_t skip) {
    // A close also ends the wait, but the scan below still runs, so a packet that came before the
    // close is returned.
    if (!pump_until([&] { return count(main, sub) > skip || closed_; })) {
        return std::nullopt;
    }
    std::size_t seen = 0;
    for (const ReceivedPacket& packet : packets_) {
        // The counter moves on matching packets alone. With skip 1 the first match compares 0 with
        // 1 and passes by, and the second compares 1 with 1 and is returned.
        if (packet.main == main && packet.sub == sub && seen++ == skip) {
            return packet;
        }
    }
    return std::nullopt;
}

bool PacketClient::wait_for_close() {
    return pump_until([this] { return closed_; });
}

std::size_t PacketClient::count(std::uint16_t main, std::uint16_t sub) const {
    std::size_t n = 0;
    for (const ReceivedPacket& packet : packets_) {
        n += packet.main == main && packet.sub == sub ? 1 : 0;
    }
    return n;
}

void PacketClient::on_socket_connect(int code) { connect_code_ = code; }

void PacketClient::on_socket_close(int) { closed_ = true; }

void PacketClient::on_socket_receive(int main, int sub, unsigned char* data, int size) {
    // The bytes are copied, so a stored packet does not depend on the socket's buffer.
    packets_.push_back({static_cast<std::uint16_t>(main),
                        static_cast<std::uint16_t>(sub),
                        std::vector<unsigned char>(data, data + size)});
}

} // namespace devserver_test
