/*
 * Puts a devserver, a reset engine and a lobby-like scene under each test, and gives the tests the
 * means to act on them. SetUp goes from the temp folder to the server, the engine, the Java bridge
 * and the global data, since the later stages use what the earlier ones made. The director,
 * bridge, HTTP client and global data are process-wide, so SetUp clears what a previous test left
 * and TearDown takes away what points into this one. Input is queued and then consumed by engine
 * steps, which the helpers count in `steps_`; the Java callbacks record into public members that
 * the tests compare.
 */
#include "account_fixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <thread>

#include "client_deployment.h"
#include "core/data/global_data.h"
#include "core/platform/app_helper_jni.h"
#include "core/tools/class_tools.h"
#include "devserver/data/account_store.h"
#include "engine/net/http_client.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/renderer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_field.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

namespace account_test {
namespace {

namespace fs = std::filesystem;
using engine::JavaValue;
using Args = std::vector<JavaValue>;

// Ids, names, passwords and phones repeat kPlayer, kBound and kOther in the header, and the
// versions repeat the two texts SetUp puts into the global data; change them together.
constexpr const char* kScenario = R"({
    "versions": {"bv": "101", "av": "102"},
    "accounts": [
        {"id": 10001, "account": "wanglan", "password": "123456", "nickname": "望岚老王", "gold": 88000},
        {"id": 10002, "account": "lanlan", "password": "654321", "nickname": "岚岚", "gold": 5200,
         "phone": "13800000002"},
        {"id": 10003, "account": "xiaoyu", "password": "abcdef", "nickname": "小雨", "gold": 3000}
    ],
    "links": {"support": "mqqwpa://im/chat?uin=800800"}
})";

// std::get throws when the argument is not a string, and the index is not checked, so the callers
// rely on the registered Java signature.
const std::string& text_arg(const Args& a, size_t i) { return std::get<std::string>(a[i]); }

} // namespace

std::string AccountPanelTest::scenario() const { return kScenario; }

// A failed ASSERT leaves only this function. A derived SetUp that calls it has to test
// HasFatalFailure() before using the scene.
void AccountPanelTest::SetUp() {
    const char* build = std::getenv("WLQP_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "run through ctest (WLQP_BUILD_DIR names the baked assets)";
    build_dir_ = build;
    folder_ = std::make_unique<testing_support::TempFolder>("wlqp-account-");
    ASSERT_TRUE(folder_->made());
    devserver_ = std::make_unique<testing_support::DevserverProcess>(
        WLQP_DEVSERVER, folder_->path(), testing_support::DevserverOptions{.scenario_text = scenario(), .seed = "11"});
    ASSERT_TRUE(devserver_->ready()) << devserver_->error();
    ASSERT_EQ(testing_support::use_deployment_file(devserver_->deployment_file()), "");

    auto& d = engine::Director::instance();
    // The director outlives the tests, so it is reset before this test's paths, view and clock are
    // set.
    d.reset();
    d.files().set_asset_root(build_dir_ + "/assets");
    d.files().set_writable_path(client_dir().string() + "/");
    const engine::Size size = window();
    screen_ = std::make_unique<engine::OffscreenRenderer>(static_cast<int>(size.width), static_cast<int>(size.height));
    ASSERT_TRUE(screen_->ok());
    // The shape picks the side that keeps its design length: 1600x720 gives 2.22 and FixedHeight,
    // 1024x768 gives 1.33 and FixedWidth.
    d.view()->set_design_resolution({1920, 1080},
                                    size.width / size.height >= 1.7777778f ? engine::ResolutionPolicy::FixedHeight
                                                                           : engine::ResolutionPolicy::FixedWidth);
    // Engine time is taken off the wall clock; run_for counts a hundred steps to the second.
    d.clock().set_manual(0);

    // The Java part: message boxes, addresses, third-party login and the Wi-Fi state, recorded.
    auto& bridge = engine::java_bridge();
    // The callbacks below capture `this`, so none may survive from an earlier fixture.
    bridge.remove_static_methods();
    bridge.register_static_method(
        kAppHelperClass, "showDialogEx", "(Ljava/lang/String;Ljava/lang/String;I)V", [this](const Args& a) {
            // Java passes the title first and the text second, while shown_box holds the text
            // first, hence the crossed indices.
            boxes.push_back({text_arg(a, 1), text_arg(a, 0), std::get<int>(a[2])});
            return JavaValue{};
        });
    bridge.register_static_method(
        engine::kEngineHelperClass, "openURL", "(Ljava/lang/String;)Z", [this](const Args& a) {
            opened.push_back(text_arg(a, 0));
            return JavaValue{true};
        });
    bridge.register_static_method(
        kAppHelperClass, "login3rd", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", [this](const Args&) {
            ++logins;
            return JavaValue{};
        });
    // `wifi` is read at the moment of the call, so a test may change it after SetUp.
    bridge.register_static_method(kAppHelperClass, "isWifiEnv", "()Z", [this](const Args&) { return JavaValue{wifi}; });
    install_app_helper_natives();

    // The global data still names the database of the previous test's folder; the handle and the
    // name are dropped before init() runs again.
    g_the_global_data.database.close();
    g_the_global_data.db_file_name.clear();
    g_the_global_data.init();
    g_the_global_data.user_data = {};
    g_the_global_data.business_version_text = "101";
    g_the_global_data.latest_version_text = "102";
    g_the_global_data.set_curr_scene(kSceneLobby);
    g_the_global_data.music_volume = 1.0f;
    g_the_global_data.effects_volume = 1.0f;
    g_the_global_data.dub = 1;
    // What the logon road puts into the layout byte cache before these panels are built.
    g_the_global_data.layout_cache.clear();
    // The reads go through the asset root set above. A missing layout ends SetUp here with its
    // name instead of failing later inside a panel.
    for (const char* layout : {"RoomScene/SwitchUserLayer.csb",
                               "RoomScene/FindPwdLayer.csb",
                               "RoomScene/BindMobileLayer.csb",
                               "RoomScene/SimpleRegLayer.csb"}) {
        std::optional<std::vector<uint8_t>> bytes = d.files().read(layout);
        ASSERT_TRUE(bytes) << layout;
        g_the_global_data.layout_cache.store(layout, std::move(*bytes));
    }

    scene = engine::Scene::create();
    auto backdrop = engine::ImageView::create("res/lobby/backdrop.png");
    backdrop->set_cover(true);
    backdrop->set_anchor({0, 0});
    backdrop->set_content_size(d.visible_size());
    // The z orders form the stack: backdrop -1, panels 10 (add_panel), loading overlay 50, toast
    // 51.
    scene->add_child(backdrop.get(), -1);
    d.run_with_scene(scene);
    auto loading = LoadingLayer::CreateLayer(0);
    ASSERT_TRUE(loading);
    loading->set_visible(false);
    scene->add_child(loading.get(), 50);
    // A borrowed pointer: the scene keeps the layer alive, so it is good only as long as the scene
    // is.
    lobby_loading = loading.get();
    auto toast = ToastLayer::CreateSelf();
    ASSERT_TRUE(toast);
    toast->set_visible(false);
    scene->add_child(toast.get(), 51);
    lobby_toast = toast.get();
    ui::set_lobby_kit(lobby_loading, lobby_toast);
    // Stands in for the real logon scene: it counts the requests and names the scene so that a
    // test can recognise it as the running one.
    ui::set_logon_scene_maker([this] {
        ++logon_scenes;
        auto next = engine::Scene::create();
        next->set_name("LogonScene");
        return next;
    });
}

// Also runs after a fatal failure in SetUp, when some members are still null. The scene maker and
// the lobby kit go first because they refer to this fixture and its layers; the database is closed
// and the server stopped before the folder holding their files is dropped.
void AccountPanelTest::TearDown() {
    ui::set_logon_scene_maker(nullptr);
    ui::set_lobby_kit(nullptr, nullptr);
    // Replies still on their way must not reach the next test.
    engine::HttpClient::getInstance().cancel_all();
    scene.reset();
    screen_.reset();
    engine::java_bridge().remove_static_methods();
    g_the_global_data.database.close();
    devserver_.reset();
    folder_.reset();
}

// Changes the client's memory only; the server is not told. Both password fields get the same MD5
// digest, the nickname is simply the account name, and `user_right` is taken as given, not derived
// from `who.phone`.
void AccountPanelTest::log_on_as(const test_account& who, uint32_t user_right) {
    struct_global_user_data& user = g_the_global_data.user_data;
    user = {};
    user.user_id = who.id;
    user.account = who.account;
    user.password_md5 = class_tools::md5(who.password);
    user.password = user.password_md5;
    user.user_right = user_right;
    user.extra_text = who.phone;
    user.nickname = who.account;
}

// Writes straight into the database file of the running devserver. On failure it records a
// non-fatal test failure and returns 0, so the test goes on with an id that belongs to no guest.
int AccountPanelTest::make_guest(const std::string& account) {
    devserver::AccountStore store;
    if (auto error = store.open(server_dir() / "devserver.db")) {
        ADD_FAILURE() << *error;
        return 0;
    }
    std::optional<devserver::StoredAccount> guest = store.create({.account = account,
                                                                  .password_md5 = class_tools::md5("guest-secret"),
                                                                  .nickname = "游客",
                                                                  .gold = 2000,
                                                                  .device_serial = "test-device"});
    if (!guest) {
        ADD_FAILURE() << "no guest made";
        return 0;
    }
    return guest->id;
}

void AccountPanelTest::tap(engine::Node* node) { tap_at(node, 0.5f); }

// Converts from node to world to window pixels, since queued input is in window pixels. Press and
// release are queued together and consumed by one step, so a tap costs 0.01 s of engine time.
void AccountPanelTest::tap_at(engine::Node* node, float fraction) {
    ASSERT_NE(node, nullptr);
    auto& d = engine::Director::instance();
    engine::Size s = node->content_size();
    engine::Vec2 p = d.view()->to_window(node->node_to_world_point({s.width * fraction, s.height / 2}));
    d.queue_input({engine::InputEvent::Kind::TouchBegan, p, {}});
    d.queue_input({engine::InputEvent::Kind::TouchEnded, p, {}});
    d.step();
    ++steps_;
}

// The tap gives the field the keyboard, without which the text would have no receiver. The whole
// text travels as one event, and the call takes two steps in all.
void AccountPanelTest::type_into(engine::Node* field, const std::string& text) {
    tap(field);
    auto* typed = dynamic_cast<engine::TextField*>(field);
    ASSERT_NE(typed, nullptr);
    ASSERT_TRUE(typed->attached()) << field->name() << " did not take the keyboard";
    auto& d = engine::Director::instance();
    d.queue_input({engine::InputEvent::Kind::TextInput, {}, text});
    d.step();
    ++steps_;
}

// The condition is tested before the first step, so one that already holds costs no engine time.
// Patience is wall time, the steps are engine time: a 10 s engine time-out needs 1000 steps, which
// the sleep stretches to at least a second for a real reply to arrive.
bool AccountPanelTest::pump_until(const std::function<bool()>& done, std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::instance().step();
        ++steps_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Adding 0.5 rounds to the nearest step: 0.02 gives 2 steps, 1.0 gives 100. Zero or negative
// seconds run nothing. There is no sleep, so use pump_until to wait for a server.
void AccountPanelTest::run_for(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) {
        engine::Director::instance().step();
        ++steps_;
    }
}

// Returns the first box that came after the call, not the newest: with 2 boxes seen and 2 more
// arriving, it is boxes[2].
shown_box AccountPanelTest::box_after(const std::function<void()>& action) {
    const size_t seen = boxes.size();
    action();
    if (!pump_until([&] { return boxes.size() > seen; })) return {};
    return boxes[seen];
}

// True at once when nothing is pending, so call it after the request has been sent.
bool AccountPanelTest::replies_handled() {
    return pump_until([] { return engine::HttpClient::getInstance().pending() == 0; });
}

// Only "ok" or "cancel" is passed, nothing that identifies a box. The two steps let the client act
// on the answer before the test looks.
void AccountPanelTest::answer_box(bool ok) {
    engine::java_bridge().call_native(kAppHelperClass, "nativeDialogCallBack", ok ? "ok" : "cancel");
    run_for(0.02f);
}

void AccountPanelTest::answer_login(const std::string& answer) {
    engine::java_bridge().call_native(kAppHelperClass, "nativeLoginCallBack", answer);
    run_for(0.02f);
}

// Expects compact JSON without a space after the colon. In {"code":"123456"} the key is found at
// 1, the value starts at 9 and the closing quote is at 15, which gives 6 characters.
std::string AccountPanelTest::sms_code(const std::string& phone) {
    const std::string line = devserver_->control("sms " + phone);
    const std::string key = "\"code\":\"";
    size_t at = line.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    return line.substr(at, line.find('"', at) - at);
}

void AccountPanelTest::fault(const std::string& server, const std::string& mode) {
    // An empty JSON object is the server's assent; any other reply fails the test without stopping
    // it.
    EXPECT_EQ(devserver_->control("fault " + server + " " + mode), "{}");
}

std::string AccountPanelTest::shot(const std::string& name) {
    auto& d = engine::Director::instance();
    // The frame has to be drawn before it is read back. The picture goes below the build
    // directory, not the temp folder, so it outlasts the test.
    d.draw(true);
    const fs::path folder = fs::path(build_dir_) / "screenshots" / "account";
    fs::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    EXPECT_TRUE(engine::write_png(path, d.renderer()->read_frame())) << path;
    return path;
}

bool exec_sql(const std::filesystem::path& db_file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(db_file.c_str(), &db) == SQLITE_OK;
    char* message = nullptr;
    // sqlite3_exec stops at the first failing statement; the ones before it stay in effect unless
    // the SQL opened a transaction.
    if (ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        ADD_FAILURE() << db_file << ": " << (message ? message : "?");
        ok = false;
    }
    // Both calls accept null, and a handle has to be closed even when opening it failed, so they
    // run on every path.
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

} // namespace account_test
