/*
 * Drives one framed, encrypted packet stream over m_transport. update() runs the transport, whose
 * receive callback fills m_reassembly, and then deliver_front_packet() takes a packet out,
 * decrypts it and hands it to the owner or answers a keep-alive. Sending encrypts in place with
 * the same m_codec, so both directions share its state and ResetData() restarts them together.
 */
#include "core/net/game_socket.h"

#include <chrono>
#include <cstring>

namespace {

std::int64_t system_seconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

class_game_socket::class_game_socket() : m_now(system_seconds) { ResetData(); }

class_game_socket::~class_game_socket() { m_transport.socket_close(); }

bool class_game_socket::set_cipher(const CipherConstants& constants) {
    if (!is_valid_cipher(constants)) {
        return false;
    }
    // Reached only after validation, so refused constants leave an earlier installation in force.
    s_cipher = constants;
    s_cipher_installed = true;
    return true;
}

bool class_game_socket::socket_connect(std::string address, int port) {
    // A live connection keeps its keys: a refused connect must not reset them.
    if (!s_cipher_installed || m_transport.socket_busy()) {
        return false;
    }
    ResetData();
    m_transport.set_socket_callback(this);
    return m_transport.socket_connect(std::move(address), port);
}

bool class_game_socket::socket_close() {
    m_transport.socket_close();
    ResetData();
    return true;
}

bool class_game_socket::socket_active() { return m_transport.socket_active(); }

bool class_game_socket::send_data(int main, int sub) { return send_data(main, sub, nullptr, 0); }

bool class_game_socket::send_data(int main, int sub, unsigned char* data, int size) {
    // A refused call must end before EncryptBuffer, because m_codec keeps a running packet count
    // and send key.
    if (size < 0 || size > kMaxPayloadSize || (size > 0 && data == nullptr) || !socket_active()) {
        return false;
    }
    unsigned char packet[kSendBufferSize];
    write_packet_head(packet, {0, 0, 0, {static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(sub)}});
    if (size > 0) {
        std::memcpy(packet + kPacketHeadSize, data, static_cast<std::size_t>(size));
    }
    // The transport gets the length EncryptBuffer returns, not the one passed in.
    const int length = m_codec.EncryptBuffer(packet, kPacketHeadSize + size, sizeof packet);
    m_transport.socket_send(packet, length);
    return true;
}

void class_game_socket::update() {
    m_transport.socket_update();
    // A pause holds back delivery and the watchdog only; the transport has already run, so
    // incoming bytes still collect in m_reassembly.
    if (m_pause_count > 0) {
        return;
    }
    // With the 20 s limit, a keep-alive at second 100 passes at 120 and times out at 121. An owner
    // that closes in the callback empties m_reassembly before the delivery below.
    if (m_keep_alive_time != 0 && m_now() - m_keep_alive_time > kKeepAliveTimeoutSeconds && m_owner != nullptr) {
        m_owner->on_socket_timeout(0);
    }
    deliver_front_packet();
}

void class_game_socket::deliver_front_packet() {
    // A refused header stays at the front: nothing behind it is delivered on this connection.
    if (m_reassembly.peek() != packet_framer::state::ready) {
        return;
    }
    unsigned char packet[kMaxPacketSize + kMaxPadSize];
    // The packet is copied out first, so the owner may close the connection during its callback
    // without touching the payload.
    const int length = m_reassembly.take(packet, kMaxPacketSize);
    if (!m_codec.CrevasseBuffer(packet, length, sizeof packet)) {
        socket_close();
        return;
    }
    const struct_packet_head head = read_packet_head(packet);
    unsigned char* payload = packet + kPacketHeadSize;
    const int size = length - kPacketHeadSize;
    if (head.command.main != kKeepAliveMain) {
        if (m_owner != nullptr) {
            m_owner->on_socket_receive(head.command.main, head.command.sub, payload, size);
        }
    } else if (head.command.sub == kKeepAliveSub) {
        // The first keep-alive arms the watchdog. The payload goes back unchanged, and other subs
        // of this main are dropped.
        m_keep_alive_time = m_now();
        send_data(kKeepAliveMain, kKeepAliveSub, payload, size);
    }
}

void class_game_socket::pause_message() { ++m_pause_count; }

void class_game_socket::restore_message() {
    // ResetData() zeroes the count, so a restore arriving after a close must not push it to -1,
    // where the next pause would have no effect.
    if (m_pause_count > 0) {
        --m_pause_count;
    }
}

void class_game_socket::ResetData() {
    m_reassembly.clear();
    m_pause_count = 0;
    m_keep_alive_time = 0;
    m_codec.reset();
}

void class_game_socket::on_socket_connect(int code) {
    if (m_owner != nullptr) {
        m_owner->on_socket_connect(code);
    }
}

void class_game_socket::on_socket_receive(int) {
    // The read is bounded by the free space of m_reassembly, not by the announced byte count.
    m_reassembly.commit(m_transport.socket_receive(m_reassembly.tail(), m_reassembly.free_space()));
}

void class_game_socket::on_socket_close(int code) {
    if (m_owner != nullptr) {
        m_owner->on_socket_close(code);
    }
}
