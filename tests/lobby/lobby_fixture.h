#pragma once
// A lobby scene built in this process from the baked layouts, over a global data object filled by the test, in a
// scene drawn offscreen with the engine's clock stepped by hand. The app's message box is captured.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/global_data.h"
#include "core/net/game_room.h"
#include "core/net/game_socket.h"
#include "core/platform/app_helper_jni.h"
#include "core/platform/deployment.h"
#include "core/tools/class_tools.h"
#include "core/tools/java_callbacks.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/sdl_offscreen.h"
#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"

struct ShownBox {
    std::string text, title;
    int type = 0;
};

class LobbyTest : public ::testing::Test {
protected:
    static inline std::vector<ShownBox> boxes;

    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        const char* build = std::getenv("WLQP_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
        d.files().set_asset_root(std::string(build) + "/assets");
        char tmpl[] = "/tmp/wlqp-lobby-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        d.files().set_writable_path(dir_.string() + "/");
        screen_ = std::make_unique<engine::OffscreenRenderer>(1280, 720);
        ASSERT_TRUE(screen_->ok());
        d.clock().set_manual(0);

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
            kAppHelperClass, "showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V",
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
        screen_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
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

    void run_for(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) engine::Director::instance().step();
    }
    /// Steps until `done` holds (at most `seconds` of engine time).
    template <typename Fn>
    bool run_until(Fn done, float seconds = 5) {
        for (int i = 0, n = static_cast<int>(seconds * 100); i < n && !done(); ++i) engine::Director::instance().step();
        return done();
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
    void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        auto& d = engine::Director::instance();
        engine::Size s = n->content_size();
        engine::Vec2 p = d.view()->to_window(n->node_to_world_point({s.width / 2, s.height / 2}));
        d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
        d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
        d.step();
    }
    void back_key() {
        engine::Director::instance().queue_input({engine::InputEvent::Kind::BackKey, {}, {}});
        engine::Director::instance().step();
    }
    /// Answers the newest message box as its confirming button would.
    static void confirm_box() { JavaDialogCallback("ok"); }

    engine::Node* find(const std::string& name) const { return scene->find(name); }
    /// The first widget below `root` bound to the layout handler `handler`.
    static engine::Node* by_handler(engine::Node* root, const std::string& handler) {
        for (const auto& child : root->children()) {
            if (auto* w = dynamic_cast<engine::Widget*>(child.get()); w && w->handler_name() == handler) return w;
            if (engine::Node* found = by_handler(child.get(), handler)) return found;
        }
        return nullptr;
    }
    std::string text_of(const std::string& name) const {
        auto* t = scene->find_as<engine::Text>(name);
        return t ? t->text() : std::string("<no " + name + ">");
    }

    engine::RefPtr<RoomScene> scene;
    RoomLayer* layer = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::OffscreenRenderer> screen_;
};
