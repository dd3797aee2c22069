// A sound device that opens after the first scene asked for its music takes that music over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/director.h"

using namespace engine;

namespace {

// Writes the calls under test as text, in call order. Stops, resumes and effect calls leave no
// entry, so an expected list says nothing about them.
class LateDevice final : public Audio {
public:
    // Holds a reference, so the calls land in the caller's vector and can be read there after the
    // device has moved into the director.
    explicit LateDevice(std::vector<std::string>& calls) : calls_(calls) {}
    void play_music(const std::string& path, bool loop) override {
        calls_.push_back("play " + path + (loop ? " loop" : ""));
    }
    void stop_music() override {}
    void pause_music() override { calls_.push_back("pause"); }
    void resume_music() override {}
    // std::to_string gives a float six decimals, so 0.5 is recorded as "music volume 0.500000".
    void set_music_volume(float v) override { calls_.push_back("music volume " + std::to_string(v)); }
    float music_volume() const override { return 1; }
    int play_effect(const std::string&, bool, float, float, float) override { return 0; }
    void stop_effect(int) override {}
    void pause_all_effects() override {}
    void resume_all_effects() override {}
    void stop_all_effects() override {}
    void set_effects_volume(float v) override { calls_.push_back("effects volume " + std::to_string(v)); }
    float effects_volume() const override { return 1; }
    void preload_effect(const std::string&) override {}
    void end() override {}

private:
    std::vector<std::string>& calls_;
};

} // namespace

TEST(AudioHandover, TheLateDeviceTakesTheMusicVolumesAndPause) {
    // The lists are compared whole, so they fix the order too: both volumes come before the music
    // starts, and a pause follows the play it applies to.
    struct Case {
        const char* what;
        bool music, paused, stopped;
        std::vector<std::string> calls;
    } cases[] = {
        {"music asked", true, false, false, {"music volume 0.500000", "effects volume 0.250000", "play m.mp3 loop"}},
        {"music paused",
         true,
         true,
         false,
         {"music volume 0.500000", "effects volume 0.250000", "play m.mp3 loop", "pause"}},
        {"music stopped", true, false, true, {"music volume 0.500000", "effects volume 0.250000"}},
        {"no music", false, false, false, {"music volume 0.500000", "effects volume 0.250000"}},
    };
    auto& d = Director::instance();
    for (const Case& c : cases) {
        d.set_audio(nullptr); // the silent stand-in
        d.audio().set_music_volume(0.5f);
        d.audio().set_effects_volume(0.25f);
        if (c.music) d.audio().play_music("m.mp3", true);
        if (c.paused) d.audio().pause_music();
        if (c.stopped) d.audio().stop_music();
        std::vector<std::string> calls;
        // The handover happens inside set_audio: the calls are compared right after it, with no
        // frame stepped between.
        d.set_audio(std::make_unique<LateDevice>(calls));
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    d.set_audio(nullptr);
    d.reset();
}
