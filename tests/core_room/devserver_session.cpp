#include "devserver_session.h"

#include <gtest/gtest.h>

#include "../support/client_deployment.h"
#include "core/clients/deployment_cipher.h"
#include "core/data/global_data.h"
#include "core/net/game_socket.h"
#include "core/net/logon_records.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "devserver/data/scenario_reader.h"
#include "engine/scene/director.h"

const char* const kRoomScenario = R"({
    "versions": {"bv": "101"},
    "accounts": [{"id": 10001, "account": "wanglan", "password": "123456", "nickname": "望岚老王", "gold": 88000},
                 {"id": 10002, "account": "lanlan", "password": "654321", "nickname": "岚岚", "gold": 5200},
                 {"id": 10003, "account": "xiaobai", "password": "111111", "nickname": "小白", "gold": 3000}],
    "rooms": [{"kind": 207, "id": 1, "name": "新手场", "desc": "底分 100", "limits": {"min_gold": 1000}},
              {"kind": 103, "id": 2, "name": "初级场"},
              {"kind": 207, "id": 9, "name": "好友房", "type": 5, "tables": 3}]
})";

namespace {

/// One account logon over the packet protocol, as the logon client makes it; what it reads goes into the
/// global data.
class logon_session final : public class_game_socket_callback {
public:
    logon_session(std::string account, std::string password)
        : m_account(std::move(account)), m_password(std::move(password)) {
        m_socket.set_socket_callback(this);
    }

    bool run(std::string& error) {
        const struct_deployment& d = deployment();
        if (!m_socket.socket_connect(d.logon_server.host, d.logon_server.port)) {
            error = "cannot connect to the logon server";
            return false;
        }
        if (!pump_until([this] { return m_done; }, [this] { m_socket.update(); })) {
            error = "the logon did not end";
            return false;
        }
        m_socket.socket_close();
        error = m_error;
        return m_error.empty();
    }

    void on_socket_connect(int code) override {
        if (code != 0) {
            fail("connect failed " + std::to_string(code));
            return;
        }
        CMD_GP_LogonByAccounts logon = write_logon_by_accounts(
            m_account,
            class_tools::md5(m_password),
            "test-device",
            {kDeviceType, 1, 1, 207, static_cast<std::uint32_t>(class_global_data::get_version())});
        m_socket.send_data(MDM_GP_LOGON, SUB_GP_LOGON_ACCOUNTS, reinterpret_cast<unsigned char*>(&logon), sizeof logon);
    }
    void on_socket_close(int code) override { fail("closed " + std::to_string(code)); }
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override {
        const wire_bytes payload(data, static_cast<std::size_t>(size));
        class_global_data& g = g_the_global_data;
        if (main == MDM_GP_LOGON && sub == SUB_GP_LOGON_SUCCESS) {
            const auto success = read_logon_success(payload);
            if (!success) return fail("bad logon success");
            g.user_data = {};
            g.user_data.user_id = static_cast<int>(success->record.user_id);
            g.user_data.gold = success->record.gold;
            g.user_data.account = success->account;
            g.user_data.password_md5 = success->password_md5;
            g.user_data.password = m_password;
            g.user_data.nickname = class_tools::base64_decode(success->nickname_base64);
            g.rooms.clear();
        } else if (main == MDM_GP_LOGON && sub == SUB_GP_LOGON_ERROR) {
            const auto error = read_logon_error(payload);
            fail("logon refused: " + (error ? class_tools::gbk2utf(error->text, true) : std::string("?")));
        } else if (main == MDM_GP_LOGON && sub == SUB_GP_LOGON_FINISH) {
            m_done = true;
        } else if (main == MDM_GP_SERVER_LIST && sub == SUB_GP_LIST_KIND) {
            for (const tagGameKind& kind : read_game_kinds(payload).value_or(std::vector<tagGameKind>{})) {
                if (kind.kind_id == class_global_data::get_kind_id()) {
                    g.game_data.kind_id = kind.kind_id;
                    g.game_data.kind_name = std::string(wire::text_of(kind.kind_name));
                }
            }
        } else if (main == MDM_GP_SERVER_LIST && sub == SUB_GP_LIST_SERVER) {
            for (const tagGameServer& server : read_game_servers(payload).value_or(std::vector<tagGameServer>{})) {
                struct_room_data room;
                room.kind_id = server.kind_id;
                room.room_id = server.server_id;
                room.set_room_type(server.server_type);
                room.port = server.server_port;
                room.name = std::string(wire::text_of(server.server_name));
                g.rooms.push_back(room);
            }
        } else if (main == MDM_GP_SERVER_LIST && sub == SUB_GP_LIST_SERVER_EXTENSION) {
            const auto extension = read_game_server_extension(payload);
            if (!extension) return fail("bad room extension");
            for (struct_room_data& room : g.rooms) {
                if (room.kind_id == extension->limits.kind_id && room.room_id == extension->limits.server_id) {
                    room.address = extension->address;
                    room.limit_flags = static_cast<int>(extension->limits.limit_flags);
                    room.min_gold = static_cast<int>(extension->limits.min_gold);
                }
            }
        }
    }

private:
    void fail(const std::string& why) {
        if (m_error.empty()) m_error = why;
        m_done = true;
    }

    class_game_socket m_socket;
    std::string m_account;
    std::string m_password;
    bool m_done = false;
    std::string m_error;
};

} // namespace

bool pump_until(const std::function<bool()>& done, const std::function<void()>& tick) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (tick) tick();
        engine::Director::instance().step();
    }
    return true;
}

devserver_session::devserver_session(const std::string& scenario_json) {
    if (!m_folder.made()) {
        m_error = "cannot make a temporary folder";
        return;
    }
    const std::filesystem::path& dir = m_folder.path();
    devserver::ScenarioOrError read = devserver::read_scenario_text(scenario_json, "test scenario");
    if (!read.scenario) {
        m_error = read.error;
        return;
    }
    const std::filesystem::path deployment_file = dir / "deployment.json";
    m_server = std::make_unique<devserver::Devserver>(
        devserver::DevserverSettings{
            .data_dir = dir / "server", .deployment_file = deployment_file, .seed = 20240601, .speed = 4},
        *read.scenario);
    if (std::optional<std::string> error = m_server->start()) {
        m_error = *error;
        return;
    }
    if (std::string error = testing_support::use_deployment_file(deployment_file); !error.empty()) {
        m_error = error;
        return;
    }
    class_game_socket::set_cipher(cipher_constants_of(deployment().cipher));

    auto& director = engine::Director::instance();
    director.reset();
    std::filesystem::create_directories(dir / "client");
    director.files().set_writable_path((dir / "client").string() + "/");
    g_the_global_data.database.close();
    g_the_global_data.init();
}

devserver_session::~devserver_session() {
    g_the_global_data.database.close();
    if (m_server) m_server->stop();
}

std::uint16_t devserver_session::port(const std::string& name) const {
    for (const devserver::NamedPort& each : m_server->ports()) {
        if (each.name == name) return each.port;
    }
    return 0;
}

bool devserver_session::log_on(const std::string& account, const std::string& password) {
    logon_session session(account, password);
    return session.run(m_error);
}
