#pragma once
// One server connection of the client: framed, scrambled packets, keep-alive answers and their watchdog. Every
// call and every callback happens on the engine thread, inside the owner's own update().
#include <cstdint>
#include <functional>
#include <string>

#include "core/net/cipher_constants.h"
#include "core/net/client_packet_codec.h"
#include "core/net/packet_framer.h"
#include "core/net/tcp_socket.h"

class class_game_socket_callback {
public:
    /// 0 connected; 1 name lookup or connect failed; else the system error.
    virtual void on_socket_connect(int code) = 0;
    /// The connection ended by the peer or an error; never after socket_close().
    virtual void on_socket_close(int code) = 0;
    /// One packet; `data` (size = packet size - 8) is valid only during the call.
    virtual void on_socket_receive(int main, int sub, unsigned char* data, int size) = 0;
    /// No keep-alive for more than 20 s; repeats every update until one arrives or the owner closes.
    virtual void on_socket_timeout(int) {}

protected:
    ~class_game_socket_callback() = default;
};

class class_game_socket : private class_socket_callback {
    static inline CipherConstants s_cipher{};
    static inline bool s_cipher_installed = false;

public:
    /// Seconds of a clock; the watchdog reads it.
    using clock_function = std::function<std::int64_t()>;

    class_game_socket();
    ~class_game_socket();
    class_game_socket(const class_game_socket&) = delete;
    class_game_socket& operator=(const class_game_socket&) = delete;

    /// Installs the deployment's constants for every connection; refuses (false) maps that are not permutations.
    /// Install before the first connect; until then socket_connect refuses.
    static bool set_cipher(const CipherConstants& constants);
    static bool has_cipher() { return s_cipher_installed; }

    /// False when no cipher is installed, the address is empty, the port is not 1..65535 or a worker still runs.
    bool socket_connect(std::string address, int port);
    /// Stops the worker (waiting for it) and resets; no close event follows.
    bool socket_close();
    bool socket_active();

    bool send_data(int main, int sub);
    /// False when not connected or size is outside 0..2048; a failed send shows up later as a close event.
    bool send_data(int main, int sub, unsigned char* data, int size);

    /// The per-tick pump: transport events, then (unless paused) the watchdog and at most one packet.
    void update();

    void pause_message();
    void restore_message();
    void set_socket_callback(class_game_socket_callback* owner) { m_owner = owner; }
    void ResetData();

    /// Replaces the system clock (seconds since the epoch).
    void set_clock(clock_function now) { m_now = std::move(now); }

    /// Bytes received and not yet delivered.
    int buffered_bytes() const { return m_reassembly.fill(); }

    /// The installed constants, class-wide.
    static inline const std::uint8_t (&m_SendByteMap)[256] = s_cipher.send_byte_map;
    static inline const std::uint8_t (&m_RecvByteMap)[256] = s_cipher.recv_byte_map;
    static inline const std::uint32_t& m_dwPacketKey = s_cipher.packet_key;

private:
    void on_socket_connect(int code) override;
    void on_socket_receive(int bytes) override;
    void on_socket_close(int code) override;

    void deliver_front_packet();

    class_game_socket_callback* m_owner = nullptr;
    class_socket m_transport;
    packet_framer m_reassembly;
    int m_pause_count = 0;
    std::int64_t m_keep_alive_time = 0;    // 0: the watchdog is not armed
    client_packet_codec m_codec{s_cipher}; // packet count, map offsets, send and receive keys
    clock_function m_now;
};
