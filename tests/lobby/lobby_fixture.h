#pragma once
// A lobby scene built in this process from the baked layouts, over a global data object filled by the test, in a
// scene drawn offscreen with the engine's clock stepped by hand, with the scenes and shared panels registered as
// the app registers them. The app's message box is captured.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/composition.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/net/game_socket.h"
#include "core/platform/app_helper_jni.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "core/tools/java_callbacks.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "panel_scene.h"
#include "ui/panel_registry.h"

struct ShownBox {
    std::string text, title;
    int type = 0;
};

class LobbyTest : public ::testing::Test {
protected:
    static inline std::vector<ShownBox> boxes;

    void SetUp() override {
        ASSERT_TRUE(panel_.open({.temp_prefix = "wlqp-lobby-", .design_resolution = false}));
        app::register_scenes_and_panels();

        struct_deployment deployment;
        // Nothing listens there: a connection fails at once.
        deployment.ws_address = "ws://127.0.0.1:1";
        deployment.api_base_v2 = "http://127.0.0.1:1/";
        deployment.signing_key = "0123456789abcdef0123456789abcdef";
        deployment.app_key = "7-839";
        set_deployment(deployment);
        g_the_global_data.init();
        g_the_global_data.set_notice_day(class_global_data::get_day());
        g_the_global_data.business_version_text = "101";
        g_the_global_data.start_tick = 0;
        g_the_global_data.self_position = 0;
        g_the_global_data.plaza_mode = 0;
        g_the_global_data.friend_red_flags = 0;
        g_the_global_data.latest_loading_version.clear();
        g_the_global_data.user_data = {};
        g_the_global_data.user_data.user_id = 10001;
        g_the_global_data.user_data.nickname = "望岚老王";
        g_the_global_data.user_data.gold = 128000;
        g_the_global_data.user_data.user_right = kUserRightPhoneBound;
        g_the_global_data.rooms.clear();
        g_the_game_room.close_room();
        // The room client connects only once the deployment's scrambling constants are installed.
        CipherConstants cipher{};
        for (int i = 0; i < 256; ++i) cipher.send_byte_map[i] = cipher.recv_byte_map[i] = static_cast<uint8_t>(i);
        class_game_socket::set_cipher(cipher);

        boxes.clear();
        engine::java_bridge().register_static_method(
            kAppHelperClass,
            "showDialogEx",
            "(Ljava/lang/String;Ljava/lang/String;I)V",
            [](const std::vector<engine::JavaValue>& a) {
                boxes.push_back({std::get<std::string>(a[1]), std::get<std::string>(a[0]), std::get<int>(a[2])});
                return engine::JavaValue{};
            });
    }

    void TearDown() override {
        g_the_game_room.close_room();
        scene.reset();
        engine::Director::instance().reset();
        engine::java_bridge().remove_static_methods();
        g_the_global_data.database.close();
        ui::PanelRegistry::instance().clear();
        panel_.close();
    }

    /// A room of the logon server's list; the port is one where nothing listens.
    static struct_room_data room(int kind, int id, int type = 1, const std::string& name = "新手场") {
        struct_room_data r;
        r.kind_id = kind;
        r.room_id = id;
        r.room_type = type;
        r.name = class_tools::utf2gbk(name);
        r.address = "127.0.0.1";
        r.port = 1;
        return r;
    }

    /// Builds the lobby and runs it past its entry work.
    void enter_lobby() {
        scene = RoomScene::create();
        ASSERT_TRUE(scene);
        engine::Director::instance().run_with_scene(scene);
        run_for(0.1f);
        ASSERT_EQ(g_pRoomScene, scene.get());
        layer = scene->room_layer();
        ASSERT_NE(layer, nullptr);
    }

    void run_for(float seconds) { panel_.run_for(seconds); }
    /// Steps until `done` holds (at most `seconds` of engine time).
    template <typename Fn>
    bool run_until(Fn done, float seconds = 5) {
        return panel_.run_until(done, seconds);
    }
    /// Steps until `done` holds, for what a socket thread reports: a step per millisecond of real time, at most
    /// `seconds` of it.
    template <typename Fn>
    bool run_until_answered(Fn done, double seconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            engine::Director::instance().step();
            timespec pause{0, 1'000'000};
            nanosleep(&pause, nullptr);
        }
        return done();
    }

    /// A tap at the centre of a node, through the window-pixel road of the host.
    void tap(engine::Node* n) { panel_.tap(n); }
    void back_key() { panel_.back_key(); }
    /// Text typed into the field that holds the keyboard.
    void type(const std::string& text) { panel_.type(text); }
    /// Draws the screen and writes it as <build>/screenshots/<folder>/<name>.png; returns the path.
    std::string shot(const std::string& folder, const std::string& name) { return panel_.screenshot(folder, name); }
    /// Answers the newest message box as its confirming button would.
    static void confirm_box() { JavaDialogCallback("ok"); }

    engine::Node* find(const std::string& name) const { return scene->find(name); }
    /// The first widget below `root` bound to the layout handler `handler`.
    static engine::Node* by_handler(engine::Node* root, const std::string& handler) {
        return testing_support::PanelScene::by_handler(root, handler);
    }
    std::string text_of(const std::string& name) const {
        auto* t = scene->find_as<engine::Text>(name);
        return t ? t->text() : std::string("<no " + name + ">");
    }

    engine::RefPtr<RoomScene> scene;
    RoomLayer* layer = nullptr;

private:
    testing_support::PanelScene panel_;
};
