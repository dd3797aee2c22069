#pragma once
// The table's widgets in a running scene drawn offscreen: the baked assets, a manual clock, the engine's own
// input for taps, an audio stand-in that records every effect, a table controller stand-in that records what the
// widgets ask of it, and the room client's current room (ordinary or friend) with its private-table record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game207/widgets/widget_host.h"
#include "engine/audio/audio.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "panel_scene.h"

struct tagUserData;

namespace game207_widgets_test {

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

/// What the widgets asked of the table, one word per call ("head", "seat", "leave", "tuoguan", "ready",
/// "leave_table", "toast:<text>").
class RecordingHost final : public Game207::WidgetHost {
public:
    void OnClickHead(Game207::HeadNode*) override { calls.push_back("head"); }
    void OnClickSeat(Game207::HeadNode*) override { calls.push_back("seat"); }
    void LeaveGame() override { calls.push_back("leave"); }
    void ActionTuoGuan() override { calls.push_back("tuoguan"); }
    void ActionReady() override { calls.push_back("ready"); }
    void ActionLeaveTable() override { calls.push_back("leave_table"); }
    void ShowToast(const std::string& text, int seconds) override {
        calls.push_back("toast:" + text + ":" + std::to_string(seconds));
    }
    engine::Node* MissionButton() override { return mission_button; }

    std::vector<std::string> calls;
    engine::Node* mission_button = nullptr;
};

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The window of the scene: 1280 x 720 unless a test asks for another shape.
    virtual testing_support::PanelSceneOptions scene_options() const {
        return {.temp_prefix = "wlqp-game207-widgets-"};
    }

    void tap(engine::Node* node) { panel_.tap(node); }
    void run_for(float seconds) { panel_.run_for(seconds); }
    bool run_until(const std::function<bool()>& done, float seconds = 10) { return panel_.run_until(done, seconds); }
    std::string shot(const std::string& name) { return panel_.screenshot("game207_widgets", name); }
    /// Effects played since the last call.
    std::vector<std::string> take_effects();

    /// Makes the current room a friend room (type 5) with this private-table record, or an ordinary room.
    static void enter_friend_room(int played, int series, int owner, const std::string& number);
    static void enter_gold_room();
    /// A user known to the room client by this nickname.
    static tagUserData user(int user_id, const std::string& nickname, long long gold, int face_id = 1, int gender = 1);

    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> effects;
    RecordingHost host;

private:
    testing_support::PanelScene panel_;
};

} // namespace game207_widgets_test
