/*
 * Adapts the app's global data to the host interface that the game logon client works against. The
 * client asks it for its identity, an optional server address and the places to store results. One
 * host object serves g_the_game_lobby, which receives it at construction.
 */
#include "logon/logon_client_host.h"

#include "core/data/global_data.h"
#include "engine/scene/director.h"

namespace {

class global_data_logon_host final : public class_game_logon_host {
public:
    struct_logon_client logon_client() override {
        return {.client_serial = g_the_global_data.get_client_serial(),
                .area_id = class_global_data::get_area_id(),
                .channel_id = class_global_data::get_channel_id(),
                .kind_id = class_global_data::get_kind_id(),
                .version = class_global_data::get_version(),
                .business_version = g_the_global_data.get_business_version()};
    }
    std::optional<struct_logon_server> address_override() override {
        // An empty address means no override, whatever the port holds.
        if (g_the_global_data.lobby_address_override.empty()) return std::nullopt;
        return struct_logon_server{g_the_global_data.lobby_address_override, g_the_global_data.lobby_port_override};
    }
    // Handed out by reference, so what the client writes is in the global data at once, with no
    // copying back.
    struct_global_user_data& user_data() override { return g_the_global_data.user_data; }
    struct_game_data& game_data() override { return g_the_global_data.game_data; }
    std::vector<struct_room_data>& room_list() override { return g_the_global_data.rooms; }
    void store_local_account(const std::string& account, const std::string& password_md5) override {
        g_the_global_data.set_local_accout(account, password_md5);
    }
    std::string version_value(const std::string& key, const std::string& fallback) override {
        return g_the_global_data.get_version_value(key, fallback);
    }
    void set_loading_version(const std::string& version) override { g_the_global_data.loading_version = version; }
    std::string face_file(const std::string& file_name) override {
        // The parts are joined without separators, so the path and the folder have to bring their
        // own slashes.
        return engine::Director::instance().files().writable_path() + g_the_global_data.face_folder + file_name;
    }
};

} // namespace

class_game_logon_host& global_logon_host() {
    // Built on the first call, so it exists when the initializer below needs it.
    static global_data_logon_host host;
    return host;
}

// The host is complete before the lobby is, so at exit it is destroyed after the lobby.
class_game_lobby g_the_game_lobby{global_logon_host()};
