#pragma once
// The table panels in a running scene drawn offscreen: the baked assets, a manual clock, the engine's own
// input road for taps, and an audio stand-in that records every effect played.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "panel_scene.h"

namespace table_panels_test {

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

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void tap(engine::Node* node) { panel_.tap(node); }
    /// Runs the engine for `seconds` of its time.
    void run_for(float seconds) { panel_.run_for(seconds); }
    /// Runs `tick` and an engine step until `done` holds (true) or a deadline passes (false).
    bool pump_until(const std::function<bool()>& done, const std::function<void()>& tick = {}) {
        return panel_.step_until(done, std::chrono::seconds(15), tick);
    }
    /// Draws the screen into <build>/screenshots/table_panels/<name>.png; returns the path.
    std::string shot(const std::string& name) { return panel_.screenshot("table_panels", name); }
    /// Effects played since the last call.
    std::vector<std::string> take_effects();

    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> effects;

private:
    testing_support::PanelScene panel_;
};

} // namespace table_panels_test
