/*
 * Surrounds each test with a running scene whose outside effects end up in plain vectors. SetUp
 * hooks recorders into the engine's shared director and the panel registry, which outlive the
 * fixture, so TearDown has to unhook them. In between, a test acts on the scene and takes what was
 * recorded since its last take.
 */
#include "widgets_fixture.h"

#include "Game103/notification_object.h"
#include "core/channel/face_manager.h"
#include "core/clients/game_room.h"
#include "core/net/game_user_data.h"
#include "ui/panel_registry.h"

namespace game103_widgets_test {

void WidgetsTest::SetUp() {
    // A failure here returns from SetUp and skips the test body, yet TearDown still runs.
    ASSERT_TRUE(panel_.open(scene_options()));
    engine::Director::instance().set_audio(std::make_unique<RecordingAudio>(effects));
    g_the_face_manager.init();
    ui::PanelRegistry::instance().add(ui::kSettingsPanel,
                                      {"",
                                       [] { return engine::Node::create(); },
                                       [this](engine::Node&, int mode) { settings_opened.push_back(mode); }});
    bus_listener_ = engine::Node::create();
    engine::Director::instance().notifications().add_observer(
        bus_listener_.get(), Game103::GAME_VIEW_NOTIFICATION_NAME, [this](void* object) {
            auto* request = static_cast<Game103::NotificationObject*>(object);
            if (request) requests.emplace_back(request->type, request->data);
        });
    // Run last, so that whatever the scene plays or posts on starting is already recorded.
    scene = panel_.run_backdrop_scene();
}

void WidgetsTest::TearDown() {
    scene.reset();
    bus_listener_.reset();
    ui::PanelRegistry::instance().remove(ui::kSettingsPanel);
    panel_.close();
    // The recorder refers to this fixture's `effects` and must not outlast it.
    engine::Director::instance().set_audio(nullptr);
    g_the_game_room.m_user_data_ex.clear();
}

std::vector<std::string> WidgetsTest::take_effects() {
    std::vector<std::string> taken;
    // Swapping empties the same vector the recorder writes to.
    taken.swap(effects);
    return taken;
}

std::vector<Request> WidgetsTest::take_requests() {
    std::vector<Request> taken;
    taken.swap(requests);
    return taken;
}

tagUserData WidgetsTest::user(int user_id, const std::string& nickname, long long gold, int face_id, int gender) {
    tagUserData u;
    u.user_id = static_cast<std::uint32_t>(user_id);
    u.face_id = static_cast<std::uint16_t>(face_id);
    u.gender = static_cast<std::uint8_t>(gender);
    u.gold = gold;
    u.score = gold;
    // The nickname goes to the room client, not into the returned struct; a repeated id overwrites
    // it.
    g_the_game_room.m_user_data_ex[user_id].nickname = nickname;
    return u;
}

} // namespace game103_widgets_test
