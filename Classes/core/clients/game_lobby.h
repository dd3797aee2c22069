#pragma once
// The client of the logon server. It connects, sends the one logon record of its logon type as soon as the
// connection stands, and reads the logon result, the version check and the server list into the global data,
// through its host. Everything it receives is handed to its callback (the logon layer) first, which decides what
// the player sees. Engine thread only: the owner pumps it with update().
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/game_data.h"
#include "core/data/global_user_data.h"
#include "core/data/room_data.h"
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
    int version = 0;          ///< the app version
    int business_version = 0; ///< a guest logon sends version 0 while the app is newer than this
};

/// A logon server's address.
struct struct_logon_server {
    std::string address;
    int port = 0;
};

/// What the logon client reads and fills of the rest of the client: the global data (the user, the game record
/// and the room list), the stored account, the configuration's version values and the writable files.
class class_game_logon_host {
public:
    virtual ~class_game_logon_host() = default;
    /// The values every logon record carries besides the account; `kind_id` is the app's own game kind.
    virtual struct_logon_client logon_client() = 0;
    /// The server that replaces the one the logon names, when one is set.
    virtual std::optional<struct_logon_server> address_override() = 0;
    virtual struct_global_user_data& user_data() = 0;
    virtual struct_game_data& game_data() = 0;
    virtual std::vector<struct_room_data>& room_list() = 0;
    /// Remembers the account for the next logon.
    virtual void store_local_account(const std::string& account, const std::string& password_md5) = 0;
    /// A value of the configuration's version table; `fallback` when it has none.
    virtual std::string version_value(const std::string& key, const std::string& fallback) = 0;
    virtual void set_loading_version(const std::string& version) = 0;
    /// Where the avatar picture `file_name` is kept: the writable path's face folder.
    virtual std::string face_file(const std::string& file_name) = 0;
};

/// The record of a logon type: sub 7 guest, 5 account, 6 register, 8 provider (type above 100). `password` is
/// the guest's generated password, the stored or typed password of an account (a stored value of 32 or more
/// characters is a digest already and goes unchanged), the registration's password, or the provider's token.
/// Nothing for a type that sends no record.
std::optional<struct_logon_packet> make_logon_packet(int type, const std::string& account, const std::string& password,
                                                     const struct_logon_client& client);

class class_game_lobby final : public class_game_socket_callback {
public:
    /// A number in [0, bound).
    using random_source = std::function<int(int bound)>;

    explicit class_game_lobby(class_game_logon_host& host);
    ~class_game_lobby();
    class_game_lobby(const class_game_lobby&) = delete;
    class_game_lobby& operator=(const class_game_lobby&) = delete;

    /// Stores the logon and connects (to the host's override address when it has one). A connection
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

    class_game_logon_host& m_host;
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

/// The one logon client of the app, over the global data; the logon feature defines it.
extern class_game_lobby g_the_game_lobby;
