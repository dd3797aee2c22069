#pragma once
// The bull table's widgets in a running scene drawn offscreen: the baked assets, a manual clock, the engine's own
// input for taps, an audio stand-in that records every effect, a recorder of the requests posted on the in-game
// bus, a stand-in of the controller's head taps and a settings panel stand-in that records how it is opened.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Game103/widgets/seat_taps.h"
#include "engine/audio/audio.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "panel_scene.h"

struct tagUserData;

namespace game103_widgets_test {

class RecordingAudio final : public engine::SilentAudio {
public:
    explicit RecordingAudio(std::vector<std::string>& played) : played_(played) {}
    int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        played_.push_back(path);
        return SilentAudio::play_effect(path, loop, pitch, pan, gain);
    }

private:
    std::vector<std::string>& played_;
};

class RecordingTaps final : public Game103::SeatTaps {
public:
    void OnClickHead(Game103::HeadNode* head) override { heads.push_back(head); }
    std::vector<Game103::HeadNode*> heads;
};

/// A request of the bus: its type and data.
using Request = std::pair<int, std::intptr_t>;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The window of the scene: 1280 x 720 unless a test asks for another shape.
    virtual testing_support::PanelSceneOptions scene_options() const {
        return {.temp_prefix = "wlqp-game103-widgets-"};
    }

    void tap(engine::Node* node) { panel_.tap(node); }
    void tap_at(engine::Vec2 world) { panel_.tap_at(world); }
    void run_for(float seconds) { panel_.run_for(seconds); }
    bool run_until(const std::function<bool()>& done, float seconds = 10) { return panel_.run_until(done, seconds); }
    std::string shot(const std::string& name) { return panel_.screenshot("game103_widgets", name); }
    std::vector<std::string> take_effects();
    std::vector<Request> take_requests();
    const std::filesystem::path writable_dir() const { return panel_.writable_dir(); }
    const std::filesystem::path assets() const { return panel_.assets(); }

    /// A user known to the room client by this nickname.
    static tagUserData user(int user_id, const std::string& nickname, long long gold, int face_id = 1, int gender = 1);

    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> effects;
    std::vector<Request> requests;
    /// The settings panel's openings, by mode.
    std::vector<int> settings_opened;
    RecordingTaps taps;

private:
    testing_support::PanelScene panel_;
    engine::RefPtr<engine::Node> bus_listener_;
};

} // namespace game103_widgets_test
