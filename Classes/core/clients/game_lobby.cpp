/*
 * Runs one logon from connect to server list. init_game_lobby stores the credentials and connects,
 * on_socket_connect sends the one packet that make_logon_packet builds from them, and
 * on_socket_receive routes the replies by main id to handlers that write into the host's user,
 * game and room data. The callback hears of an event before the lobby acts on it. A handler
 * returns false when its reader rejects the record, which makes on_socket_receive close the
 * connection; ids without a handler are accepted and ignored.
 */
#include "core/clients/game_lobby.h"

#include <random>

#include "core/tools/class_tools.h"
#include "engine/base/log.h"

namespace {

/// A stored password this long or longer is a digest already.
constexpr std::size_t kDigestLength = 32;

// The version is a parameter of its own because a guest logon may have to report 0 while the other
// values still come from the client unchanged.
tagClientVersions versions_of(const struct_logon_client& client, int version) {
    return {.device_type = kDeviceType,
            .area_id = static_cast<std::uint32_t>(client.area_id),
            .channel_id = static_cast<std::uint32_t>(client.channel_id),
            .kind_id = static_cast<std::uint32_t>(client.kind_id),
            .version = static_cast<std::uint32_t>(version)};
}

// The logon records differ in type and size, so this is a template; the sub id travels beside the
// bytes because the main id is the same for all of them.
template <class Record>
struct_logon_packet packet_of(int sub, const Record& record) {
    struct_logon_packet packet{.sub = sub};
    packet.payload.append_record(record);
    return packet;
}

// The engine is seeded once, on the first call. The distribution includes both ends, hence bound -
// 1: a bound of 10000 gives 0 to 9999. The bound must be at least 1.
int default_random(int bound) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}

} // namespace

// The three fixed types are matched first; provider logons are an open range of numbers and are
// tested after the switch.
std::optional<struct_logon_packet> make_logon_packet(int type, const std::string& account, const std::string& password,
                                                     const struct_logon_client& client) {
    const tagClientVersions versions = versions_of(client, client.version);
    switch (type) {
        case LOGON_GUEST: {
            // With a business version of 10, an app of version 10 reports 10 and an app of version
            // 11 reports 0.
            const int version = client.version > client.business_version ? 0 : client.version;
            return packet_of(
                SUB_GP_LOGON_GUEST,
                write_logon_by_guest(class_tools::md5(password), client.client_serial, versions_of(client, version)));
        }
        case LOGON_ACCOUNT: {
            // Length alone decides: 31 characters are hashed, 32 go out as they are. This lets a
            // digest kept from an earlier logon be passed in where a typed password would be.
            const std::string sent = password.size() < kDigestLength ? class_tools::md5(password) : password;
            return packet_of(SUB_GP_LOGON_ACCOUNTS,
                             write_logon_by_accounts(account, sent, client.client_serial, versions));
        }
        case LOGON_REGISTER:
            return packet_of(
                SUB_GP_REGISTER_ACCOUNTS,
                write_register_accounts(account, class_tools::md5(password), client.client_serial, versions));
        default:
            break;
    }
    // The provider's number is the distance from the base: a type of base + 3 sends 3. The base
    // itself is no provider and falls through to the empty result.
    if (type > kProviderLogonBase) {
        return packet_of(SUB_GP_LOGON_PROVIDER,
                         write_logon_by_provider(account,
                                                 class_tools::md5(password),
                                                 client.client_serial,
                                                 static_cast<std::uint32_t>(type - kProviderLogonBase),
                                                 versions));
    }
    return std::nullopt;
}

// The socket keeps a pointer to this object, so the lobby has to stay where it was built.
class_game_lobby::class_game_lobby(class_game_logon_host& host) : m_host(host), m_random(default_random) {
    m_socket.set_socket_callback(this);
}

class_game_lobby::~class_game_lobby() { m_socket.socket_close(); }

bool class_game_lobby::init_game_lobby(std::string address, int port, std::string account, std::string password,
                                       logon_type type, class_game_logon_callback* callback, bool check_version) {
    m_address = std::move(address);
    m_port = port;
    // An override replaces address and port together, so the arguments for both are dropped. This
    // runs before the connect and before the log line, which therefore shows the server really
    // used.
    if (std::optional<struct_logon_server> server = m_host.address_override()) {
        m_address = std::move(server->address);
        m_port = server->port;
    }
    m_account = std::move(account);
    m_password = std::move(password);
    m_logon_type = type;
    m_callback = callback;
    m_check_version = check_version;
    // A server that answered with bytes that are no packet leaves its connection open: a new logon must not
    // be refused because of it.
    m_socket.socket_close();
    engine::log("init_game_lobby %s:%d type=%d", m_address.c_str(), m_port, static_cast<int>(type));
    // Everything on_socket_connect reads (type, account, password, callback) is stored by now, so
    // the connect may report at any time from here on.
    return m_socket.socket_connect(m_address, m_port);
}

void class_game_lobby::update() { m_socket.update(); }

void class_game_lobby::close() { m_socket.socket_close(); }

void class_game_lobby::forget_callback(class_game_logon_callback* callback) {
    // The comparison matters when a new logon layer has registered before the old one goes away:
    // the old one's late call must not cut off its successor.
    if (m_callback == callback) m_callback = nullptr;
}

// The callback hears of success and failure alike; the logon goes out only for code 0.
void class_game_lobby::on_socket_connect(int code) {
    if (m_callback) m_callback->on_socket_connect(code);
    if (code != 0) return;
    if (m_logon_type == LOGON_GUEST) {
        // n lies between 1000 and 10999, and the password is its square in decimal: n = 1234 gives
        // "1522756". It replaces whatever init_game_lobby stored, because on_logon_success later
        // copies m_password into the user data.
        const long long n = 1000 + m_random(10000);
        m_password = std::to_string(n * n);
    }
    std::optional<struct_logon_packet> packet =
        make_logon_packet(m_logon_type, m_account, m_password, m_host.logon_client());
    if (!packet) {
        engine::log("logon type %d sends no record", static_cast<int>(m_logon_type));
        return;
    }
    m_socket.send_data(MDM_GP_LOGON, packet->sub, packet->payload.data(), packet->payload.size());
}

void class_game_lobby::on_socket_close(int code) {
    if (m_callback) m_callback->on_socket_close(code);
}

void class_game_lobby::on_socket_receive(int main, int sub, unsigned char* data, int size) {
    engine::log("mainid=%d, subid=%d, size=%d", main, sub, size);
    // The callback gets the raw bytes before they are checked, so it also hears of messages that
    // turn out malformed and of main ids that have no handler here.
    if (m_callback) m_callback->on_socket_receive(main, sub, data, size);
    const wire_bytes payload = wire::payload_of(data, size);
    bool ok = true;
    switch (main) {
        case MDM_GP_LOGON:
            ok = on_logon_message(sub, payload);
            break;
        case MDM_GP_SYSTEM:
            ok = on_system_message(sub, payload);
            break;
        case MDM_GP_SERVER_LIST:
            ok = on_server_list_message(sub, payload);
            break;
        default:
            break;
    }
    if (!ok) {
        engine::log("logon server message (%d, %d) of %d bytes is malformed", main, sub, size);
        m_socket.socket_close();
    }
}

bool class_game_lobby::on_logon_message(int sub, wire_bytes payload) {
    switch (sub) {
        case SUB_GP_LOGON_SUCCESS: {
            std::optional<logon_success> success = read_logon_success(payload);
            if (!success) return false;
            on_logon_success(*success);
            return true;
        }
        // Either message ends the exchange with this server. The callback already knows of it from
        // on_socket_receive, so closing is all that is left.
        case SUB_GP_LOGON_ERROR:
        case SUB_GP_LOGON_FINISH:
            m_socket.socket_close();
            return true;
        default:
            return true;
    }
}

void class_game_lobby::on_logon_success(const logon_success& success) {
    struct_global_user_data& user = m_host.user_data();
    // The whole record is reset first, so that nothing of a previously logged-on user survives in
    // fields that this reply does not fill.
    user = struct_global_user_data{};
    const CMD_GP_LogonSuccess& r = success.record;
    user.gender = r.gender;
    user.face_id = r.face_id;
    user.user_id = static_cast<int>(r.user_id);
    user.experience = static_cast<int>(r.experience);
    user.user_right = r.user_right;
    user.logon_extra = static_cast<int>(r.logon_extra);
    user.gold = r.gold;
    user.account = success.account;
    // Password and digest are kept as a pair: when the server sends no digest, both stay at their
    // reset values, and the stored account below gets that reset digest too.
    if (!success.password_md5.empty()) {
        user.password_md5 = success.password_md5;
        user.password = m_password;
    }
    user.nickname_gbk = success.nickname_gbk;
    user.extra_text = success.extra_text;
    // The Base64 form wins when present; otherwise the GBK nickname is converted, so that
    // user.nickname is filled from one of the two.
    user.nickname = success.nickname_base64.empty() ? class_tools::gbk2utf(success.nickname_gbk, true)
                                                    : class_tools::base64_decode(success.nickname_base64);
    m_host.store_local_account(user.account, user.password_md5);
    m_host.set_loading_version(m_host.version_value("loading_version", "0"));
    user.face_url = m_host.version_value("face_url", "");
    // The picture's file name is what follows the last slash: "faces/12.png" is kept as "12.png".
    // An address without a slash leaves face_path at its reset value.
    if (std::size_t slash = user.face_url.rfind('/'); slash != std::string::npos) {
        user.face_path = m_host.face_file(user.face_url.substr(slash + 1));
    }
    engine::log("logon success user=%d", user.user_id);
}

bool class_game_lobby::on_system_message(int sub, wire_bytes payload) {
    if (sub != SUB_GP_VERSION) return true;
    std::optional<CMD_GP_Version> version = read_version(payload);
    if (!version) return false;
    const int app = m_host.logon_client().version;
    const int minimum = static_cast<int>(version->minimum_version);
    const int latest = static_cast<int>(version->latest_version);
    engine::log("version app=%d minimum=%d latest=%d check=%d", app, minimum, latest, m_check_version);
    // With minimum 3 and latest 7, app 2 is turned away in either case, app 5 only while the check
    // is on, and app 7 passes. Being turned away is no malformed message, so the result is still
    // true.
    if (app < minimum || (app < latest && m_check_version)) {
        m_socket.socket_close();
        if (m_callback) m_callback->on_check_version(minimum, latest);
    }
    return true;
}

bool class_game_lobby::on_server_list_message(int sub, wire_bytes payload) {
    const int own_kind = m_host.logon_client().kind_id;
    switch (sub) {
        case SUB_GP_LIST_KIND: {
            std::optional<std::vector<tagGameKind>> kinds = read_game_kinds(payload);
            if (!kinds) return false;
            for (const tagGameKind& kind : *kinds) {
                // Records of other kinds are skipped; when the own kind is not listed, the game
                // data keeps its earlier values.
                if (kind.kind_id != own_kind) continue;
                struct_game_data& game = m_host.game_data();
                game.kind_id = kind.kind_id;
                game.kind_name = std::string(wire::text_of(kind.kind_name));
                game.first_value = static_cast<int>(kind.first_value);
                break;
            }
            return true;
        }
        case SUB_GP_LIST_SERVER: {
            std::optional<std::vector<tagGameServer>> servers = read_game_servers(payload);
            if (!servers) return false;
            // The rooms are collected aside, so a payload the reader rejects leaves the host's
            // list as it was.
            std::vector<struct_room_data> rooms;
            for (const tagGameServer& server : *servers) {
                struct_room_data room;
                room.kind_id = server.kind_id;
                room.room_id = server.server_id;
                room.set_room_type(server.server_type);
                room.port = server.server_port;
                room.online_count = static_cast<int>(server.online_count);
                room.name = std::string(wire::text_of(server.server_name));
                room.carried_first = server.first_value;
                room.carried_second = server.second_value;
                rooms.push_back(std::move(room));
            }
            // The list is replaced, not merged: an empty one clears the rooms, and limits and
            // addresses from earlier extension messages are lost. A room's extension therefore has
            // to arrive after the list that names it.
            m_host.room_list() = std::move(rooms);
            return true;
        }
        case SUB_GP_LIST_KIND_EXTENSION: {
            std::optional<tagGameKindExtension> extension = read_game_kind_extension(payload);
            if (!extension) return false;
            if (extension->kind_id == own_kind) {
                m_host.game_data().second_value = static_cast<int>(extension->second_value);
                m_host.game_data().third_value = static_cast<int>(extension->third_value);
            }
            return true;
        }
        case SUB_GP_LIST_SERVER_EXTENSION: {
            std::optional<game_server_extension> extension = read_game_server_extension(payload);
            if (!extension) return false;
            const tagGameServerLimits& limits = extension->limits;
            for (struct_room_data& room : m_host.room_list()) {
                // Kind and room id must both match. An extension for a room that is not in the
                // list changes nothing.
                if (room.kind_id != limits.kind_id || room.room_id != limits.server_id) continue;
                room.limit_flags = static_cast<int>(limits.limit_flags);
                room.max_score = static_cast<int>(limits.max_score);
                room.min_score = static_cast<int>(limits.min_score);
                room.min_gold = static_cast<int>(limits.min_gold);
                room.max_gold = static_cast<int>(limits.max_gold);
                room.min_charm = static_cast<int>(limits.min_charm);
                room.max_charm = static_cast<int>(limits.max_charm);
                room.address = std::move(extension->address);
                room.extension = std::move(extension->extension);
                // Stopping at the first match is needed: address and extension text have been
                // moved out, and a second match would take over emptied strings.
                break;
            }
            return true;
        }
        default:
            return true;
    }
}
