#pragma once
// Music and one-shot effects. Paths are below the asset root. A missing file is logged and counted, and plays
// nothing.
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play_music(const std::string& path, bool loop) = 0;
    virtual void stop_music() = 0;
    virtual void pause_music() = 0;
    virtual void resume_music() = 0;
    virtual void set_music_volume(float volume) = 0; // 0..1
    virtual float music_volume() const = 0;
    /// Returns an effect id (0 when nothing plays).
    virtual int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stop_effect(int id) = 0;
    virtual void pause_all_effects() = 0;
    virtual void resume_all_effects() = 0;
    virtual void stop_all_effects() = 0;
    virtual void set_effects_volume(float volume) = 0;
    virtual float effects_volume() const = 0;
    virtual void preload_effect(const std::string& path) = 0;
    virtual void end() = 0;
    /// Gives `next`, which takes over from this one, the volumes (and, where this one kept it, the music).
    virtual void hand_over_to(Audio& next) {
        next.set_music_volume(music_volume());
        next.set_effects_volume(effects_volume());
    }
};

/// Plays nothing but keeps volumes and reports missing files (no audio device, tests, the drive protocol).
class SilentAudio : public Audio {
public:
    void play_music(const std::string& path, bool loop) override;
    void stop_music() override { music_path_.clear(); }
    void pause_music() override { paused_ = true; }
    void resume_music() override { paused_ = false; }
    void set_music_volume(float v) override { music_ = v; }
    float music_volume() const override { return music_; }
    int play_effect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stop_effect(int) override {}
    void pause_all_effects() override {}
    void resume_all_effects() override {}
    void stop_all_effects() override {}
    void set_effects_volume(float v) override { effects_ = v; }
    float effects_volume() const override { return effects_; }
    void preload_effect(const std::string&) override {}
    void end() override {}
    /// The music asked for meanwhile starts in `next` (a sound device that opened late).
    void hand_over_to(Audio& next) override;
    bool music_paused() const { return paused_; }
    const std::string& last_effect() const { return last_effect_; }

private:
    float music_ = 1, effects_ = 1;
    bool paused_ = false;
    std::string music_path_;
    bool music_loops_ = false;
    std::string last_effect_;
    int next_id_ = 0;
};

} // namespace engine
