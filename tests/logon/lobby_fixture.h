#pragma once
// The logon client against the test's own loopback server, with a local database in a folder of its own and a
// callback that records what reaches the logon layer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/clients/game_lobby.h"
#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "logon/logon_client_host.h"
#include "loopback_server.h"
#include "test_cipher.h"

/// What reached the callback, in order; `user_id_seen` is the user id the global data held at that moment.
struct lobby_event {
    enum class kind { connect, close, receive, version } what;
    int a = 0, b = 0;
    int user_id_seen = 0;
};

class recording_callback final : public class_game_logon_callback {
public:
    void on_socket_connect(int code) override { events.push_back({lobby_event::kind::connect, code, 0, seen()}); }
    void on_socket_close(int code) override { events.push_back({lobby_event::kind::close, code, 0, seen()}); }
    void on_socket_receive(int main, int sub, unsigned char*, int) override {
        events.push_back({lobby_event::kind::receive, main, sub, seen()});
    }
    void on_check_version(int minimum, int latest) override {
        events.push_back({lobby_event::kind::version, minimum, latest, seen()});
    }
    int count(lobby_event::kind what) const {
        int n = 0;
        for (const auto& e : events) n += e.what == what;
        return n;
    }
    std::vector<lobby_event> events;

private:
    static int seen() { return g_the_global_data.user_data.user_id; }
};

class lobby_test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(class_game_socket::set_cipher(test_cipher()));
        char pattern[] = "/tmp/logon_unit_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = std::string(pattern) + "/";
        engine::Director::instance().files().set_writable_path(dir_);
        g_the_global_data.database.close();
        g_the_global_data.init();
        g_the_global_data.client_serial = "SERIAL-7";
        g_the_global_data.business_version_text = "101";
        g_the_global_data.user_data = {};
        g_the_global_data.rooms.clear();
        g_the_global_data.game_data = {};
        g_the_global_data.lobby_address_override.clear();
        lobby.set_random([](int) { return 234; }); // guest password 1234 * 1234 = "1522756"
    }
    void TearDown() override {
        lobby.close();
        g_the_global_data.database.close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// Pumps both ends until `done` holds; false after five seconds.
    bool pump_until(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            server.poll();
            lobby.update();
            std::this_thread::yield();
        }
        return true;
    }

    /// Connects with the logon type and waits for its record at the server.
    bool connect(logon_type type, const std::string& account = "", const std::string& password = "",
                 bool check_version = true) {
        if (!lobby.init_game_lobby("127.0.0.1", server.port(), account, password, type, &callback, check_version))
            return false;
        return pump_until([&] { return !server.packets().empty(); });
    }

    loopback_server server{test_cipher()};
    class_game_lobby lobby{global_logon_host()};
    recording_callback callback;

private:
    std::string dir_;
};

/// The bytes of a payload from `offset`, `n` of them (fewer when it ends earlier).
inline std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& payload, std::size_t offset, std::size_t n) {
    if (offset >= payload.size()) return {};
    auto end = payload.begin() + static_cast<std::ptrdiff_t>(std::min(payload.size(), offset + n));
    return {payload.begin() + static_cast<std::ptrdiff_t>(offset), end};
}

/// A text with its NUL, as the bytes it is on the wire.
inline std::vector<std::uint8_t> text_bytes(const std::string& text) {
    std::vector<std::uint8_t> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}
