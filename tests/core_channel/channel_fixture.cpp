/*
 * Runs the channel client against a devserver started inside the test process, and records what
 * each side sends, logs and shows. SetUp builds from the bottom up: engine, folders, server,
 * deployment, dialog stub, global data and finally the channel's login, while TearDown begins with
 * the channel. Tests move time by hand: tick() drives engine, channel and face manager, step() the
 * engine alone, and deliver() feeds the channel a text directly. Log lines and texts received by
 * the server are kept under mutexes because other threads may add to them.
 */
#include "channel_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/data/global_data.h"
#include "core/platform/app_helper_jni.h"
#include "core/platform/deployment.h"
#include "devserver/channel_services.h"
#include "devserver/data/scenario_reader.h"
#include "engine/base/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace channel_test {
namespace {

// SetUp takes the first account's gift of 12 as the sign that the login has completed, so changing
// it here means changing it there.
constexpr const char* kScenario = R"({
    "accounts": [{"id": 10001, "account": "wanglan", "password": "123456", "nickname": "望岚老王", "gold": 88000,
                  "gift": 12, "ticket": 3, "diamonds": 40, "face_id": 3},
                 {"id": 10002, "account": "lanlan", "password": "654321", "nickname": "岚岚", "gold": 5200}],
    "rooms": [{"kind": 207, "id": 1, "name": "新手场"}]
})";

// In JNI notation: two strings and an int, returning nothing. It has to match the signature the
// app uses for the call, or the stub is not the method found.
constexpr const char* kDialogSignature = "(Ljava/lang/String;Ljava/lang/String;I)V";

// Hearts every 250 ms.
constexpr double kServerSpeed = 20;

} // namespace

log_capture::log_capture() {
    // The sink is global and its lambda keeps a pointer to this object, so the destructor has to
    // take it out again.
    engine::set_log_sink([this](const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

log_capture::~log_capture() { engine::set_log_sink(nullptr); }

// Takes no lock of its own, since count() already holds the mutex while it searches.
bool log_capture::contains(const std::string& text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line that holds the text twice counts once.
int log_capture::count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void log_capture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

// All observers are added under owner_, a key of this object's own, so the destructor can remove
// them together without touching anyone else's.
notifications::notifications(const std::vector<std::string>& names) : owner_(engine::make_ref<engine::Ref>()) {
    for (const std::string& name : names)
        engine::Director::instance().notifications().add_observer(owner_.get(), name, [this, name](void* object) {
            // A name seen for the first time starts at zero, so this makes it 1.
            ++counts_[name];
            if (name == kMsgUpdateFaceUrl && object)
                face_files.push_back(static_cast<class_face_file*>(object)->file_name);
        });
}

notifications::~notifications() { engine::Director::instance().notifications().remove_all_observers(owner_.get()); }

// Looks the name up without inserting it; one that was never posted counts as 0.
int notifications::count(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void ChannelTest::SetUp() {
    auto& director = engine::Director::instance();
    // The director is shared by all tests, so each one starts it afresh before setting its own
    // view and scene.
    director.reset();
    director.set_view(std::make_unique<engine::View>("test", engine::Size{1280, 720}));
    director.run_with_scene(engine::Scene::create());

    ASSERT_TRUE(folder_.made());
    std::filesystem::create_directories(dir_ / "client");
    director.files().set_writable_path((dir_ / "client").string() + "/");

    devserver::ScenarioOrError scenario = devserver::read_scenario_text(kScenario, "channel scenario");
    ASSERT_TRUE(scenario.scenario.has_value()) << scenario.error;
    server_ = std::make_unique<devserver::Devserver>(
        devserver::DevserverSettings{
            .data_dir = dir_ / "server", .deployment_file = dir_ / "deployment.json", .seed = 7, .speed = kServerSpeed},
        *scenario.scenario);
    const std::optional<std::string> error = server_->start();
    // The message is evaluated only when the assertion fails, so the empty optional is not
    // dereferenced on success.
    ASSERT_EQ(error, std::nullopt) << *error;
    // The tap files each text under the user who sent it, for received_from() to read.
    server_->channel_services().websocket()->set_tap([this](std::int32_t user_id, const std::string& text) {
        std::lock_guard lock(received_mutex_);
        received_[user_id].push_back(text);
    });

    std::string deployment_error;
    std::optional<struct_deployment> deployment =
        read_deployment((dir_ / "deployment.json").string(), deployment_error);
    ASSERT_TRUE(deployment.has_value()) << deployment_error;
    set_deployment(*deployment);

    // Clears earlier stubs, then replaces the app's dialog with one that notes its second
    // argument. The lambda holds a copy of the boxes_ pointer rather than this.
    engine::java_bridge().remove_static_methods();
    engine::java_bridge().register_static_method(kAppHelperClass,
                                                 "showDialogEx",
                                                 kDialogSignature,
                                                 [boxes = boxes_](const std::vector<engine::JavaValue>& args) {
                                                     boxes->push_back(std::get<std::string>(args.at(1)));
                                                     return engine::JavaValue{};
                                                 });

    g_the_global_data.init();
    // The user data is emptied first and then given the id and digest for the login. Both must be
    // in place before the channel's init() below.
    g_the_global_data.user_data = {};
    g_the_global_data.user_data.user_id = kOwnId;
    g_the_global_data.user_data.password_md5 = kOwnDigest;
    g_the_global_data.self_position = 0;
    g_the_global_data.delay = 0;
    g_the_global_data.bills.clear();
    g_the_global_data.broadcasts.clear();

    g_the_face_manager.init();
    g_the_web_socket.init();
    // The gift was reset above, so 12 can only have come from the server's user data.
    ASSERT_TRUE(pump_until([] { return g_the_global_data.get_self_gift() == 12; })) << "no userdata after the login";
}

// The channel closes while its server is still running, and the listener registry is emptied
// because it is global and would outlast the test's listeners.
void ChannelTest::TearDown() {
    g_the_web_socket.shutdown();
    g_the_web_socket.ClearCallback();
    server_->stop();
    engine::java_bridge().remove_static_methods();
    engine::Director::instance().reset();
    g_the_global_data.database.close();
    g_the_global_data.user_data = {};
}

// The fixed 0.01 s ties the channel's time to the number of ticks instead of the clock.
void ChannelTest::tick() {
    engine::Director::instance().step();
    g_the_web_socket.update(0.01f);
    g_the_face_manager.update(0.01f);
    std::this_thread::yield();
}

// Leaves the channel without an update, so whatever arrives stays in its queue.
void ChannelTest::step() {
    engine::Director::instance().step();
    std::this_thread::yield();
}

// Handles everything queued, including earlier messages, without advancing the channel's time. It
// needs a connection: while disconnected an update handles nothing, and the loop would not end.
void ChannelTest::deliver(const std::string& text) {
    g_the_web_socket.on_message(g_the_web_socket.web_socket(), text);
    while (g_the_web_socket.queued_messages() > 0) g_the_web_socket.update(0.0f);
}

// Returns a copy made under the lock, so the caller can go through it while more texts arrive.
std::vector<std::string> ChannelTest::received_from(int user_id) const {
    std::lock_guard lock(received_mutex_);
    auto it = received_.find(user_id);
    return it == received_.end() ? std::vector<std::string>{} : it->second;
}

void ChannelTest::push(int user_id, const std::string& text) {
    ASSERT_TRUE(server_->channel_services().websocket()->push(user_id, text)) << "user " << user_id << " is not on";
}

std::string ChannelTest::writable_path() const { return (dir_ / "client").string() + "/"; }

} // namespace channel_test
