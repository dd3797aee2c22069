#pragma once
// The client of the logon server. It connects, sends the one logon record of its logon type as soon as the
// connection stands, and reads the logon result, the version check and the server list into the global data.
// Everything it receives is handed to its callback (the logon layer) first, which decides what the player sees.
// Engine thread only: the owner pumps it with update().
#include <functional>
#include <optional>
#include <string>

#include "core/net/game_socket.h"
#include "core/net/logon_records.h"

class class_game_logon_callback : public class_game_socket_callback {
public:
    /// The app is below the server's minimum version, or below its latest while the check is on. The
    /// connection is already closed.
    virtual void on_check_version(int minimum, int latest) = 0;

protected:
    ~class_game_logon_callback() = default;
};

/// What the client sends when the connection stands: one logon record.
struct struct_logon_packet {
    int sub = 0;
    wire_payload payload;
};

/// The values every logon record carries besides the account.
struct struct_logon_client {
    std::string client_serial;
    int area_id = 0;
    int channel_id = 0;
    int kind_id = 0;
    int version = 0;           ///< the app version
    int business_version = 0;  ///< a guest logon sends version 0 while the app is newer than this
};

/// The record of a logon type: sub 7 guest, 5 account, 6 register, 8 provider (type above 100). `password` is
/// the guest's generated password, the stored or typed password of an account (a stored value of 32 or more
/// characters is a digest already and goes unchanged), the registration's password, or the provider's token.
/// Nothing for a type that sends no record.
std::optional<struct_logon_packet> make_logon_packet(int type, const std::string& account,
                                                     const std::string& password, const struct_logon_client& client);

class class_game_lobby final : public class_game_socket_callback {
public:
    /// A number in [0, bound).
    using random_source = std::function<int(int bound)>;

    class_game_lobby();
    ~class_game_lobby();
    class_game_lobby(const class_game_lobby&) = delete;
    class_game_lobby& operator=(const class_game_lobby&) = delete;

    /// Stores the logon and connects (to the global data's override address when it has one). A connection
    /// still open from an earlier logon is closed first, without a close event. Returns the connect's result.
    bool init_game_lobby(std::string address, int port, std::string account, std::string password, logon_type type,
                         class_game_logon_callback* callback, bool check_version);
    /// The per-tick pump (every 0.01 s).
    void update();
    /// Closes the connection; no close event follows.
    void close();
    /// Forgets the callback when it is this one (a logon layer that goes away).
    void forget_callback(class_game_logon_callback* callback);

    class_game_socket& socket() { return m_socket; }
    const std::string& address() const { return m_address; }
    int port() const { return m_port; }
    const std::string& account() const { return m_account; }
    const std::string& password() const { return m_password; }
    logon_type type() const { return m_logon_type; }
    bool check_version() const { return m_check_version; }
    /// Replaces the random source of the guest password (tests).
    void set_random(random_source random) { m_random = std::move(random); }

    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override;

private:
    /// False when the message is malformed: the connection is closed then.
    bool on_logon_message(int sub, wire_bytes payload);
    bool on_system_message(int sub, wire_bytes payload);
    bool on_server_list_message(int sub, wire_bytes payload);
    void on_logon_success(const logon_success& success);

    class_game_socket m_socket;
    std::string m_address;
    int m_port = 0;
    std::string m_account;
    std::string m_password;
    logon_type m_logon_type = LOGON_GUEST;
    bool m_check_version = true;
    class_game_logon_callback* m_callback = nullptr;
    random_source m_random;
};

extern class_game_lobby g_the_game_lobby;

/// Installs the deployment's packet cipher for every connection of the client, once; false when the deployment
/// holds maps that are not permutations.
bool install_deployment_cipher();
