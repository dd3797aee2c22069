/*
 * Plays music and effects through SDL_mixer, finding files through the director. One music track
 * is held at a time, while effect chunks are loaded once and cached by path until end().
 * create_sdl_audio opens the device first and returns the object only when that worked.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

class SdlAudio final : public Audio {
public:
    ~SdlAudio() override { end(); }

    void play_music(const std::string& path, bool loop) override {
        // Frees the old track before music_ is overwritten; a missing file therefore leaves
        // silence, not the previous music.
        stop_music();
        std::string full = Director::instance().files().full_path(path);
        music_ = Mix_LoadMUS(full.c_str());
        if (!music_) {
            Director::instance().report_missing_asset(path);
            return;
        }
        // For music the number counts plays, for channels it counts repeats, so 1 here and 0 in
        // play_effect both mean once.
        Mix_PlayMusic(music_, loop ? -1 : 1);
        Mix_VolumeMusic(static_cast<int>(std::lround(music_volume_ * MIX_MAX_VOLUME)));
    }
    void stop_music() override {
        if (!music_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    void pause_music() override { Mix_PauseMusic(); }
    void resume_music() override { Mix_ResumeMusic(); }
    void set_music_volume(float v) override {
        music_volume_ = std::fmin(1.0f, std::fmax(0.0f, v));
        Mix_VolumeMusic(static_cast<int>(std::lround(music_volume_ * MIX_MAX_VOLUME)));
    }
    float music_volume() const override { return music_volume_; }

    int play_effect(const std::string& path, bool loop, float, float pan, float gain) override {
        Mix_Chunk* chunk = load(path);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
        Mix_Volume(channel, static_cast<int>(std::lround(effects_volume_ * gain * MIX_MAX_VOLUME)));
        // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, pan 0 gives 255
        // to both.
        int left = static_cast<int>(std::lround(255 * std::fmin(1.0f, 1.0f - pan)));
        int right = static_cast<int>(std::lround(255 * std::fmin(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, static_cast<uint8_t>(left), static_cast<uint8_t>(right));
        // Shifted by one because channel 0 is valid while an id of 0 means nothing plays;
        // stop_effect shifts back.
        return channel + 1;
    }
    void stop_effect(int id) override {
        if (id > 0) Mix_HaltChannel(id - 1);
    }
    void pause_all_effects() override { Mix_Pause(-1); }
    void resume_all_effects() override { Mix_Resume(-1); }
    void stop_all_effects() override { Mix_HaltChannel(-1); }
    void set_effects_volume(float v) override {
        effects_volume_ = std::fmin(1.0f, std::fmax(0.0f, v));
        Mix_Volume(-1, static_cast<int>(std::lround(effects_volume_ * MIX_MAX_VOLUME)));
    }
    float effects_volume() const override { return effects_volume_; }
    void preload_effect(const std::string& path) override { load(path); }
    void end() override {
        stop_music();
        // Channels stop before their chunks are freed. The emptied map and the null music_ leave a
        // second call, such as the destructor's, nothing to free.
        Mix_HaltChannel(-1);
        for (auto& [p, c] : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
    }

private:
    Mix_Chunk* load(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
        std::string full = Director::instance().files().full_path(path);
        Mix_Chunk* c = Mix_LoadWAV(full.c_str());
        // A failure is not cached, so each later request tries the file and reports it again.
        if (!c) {
            Director::instance().report_missing_asset(path);
            return nullptr;
        }
        chunks_[path] = c;
        return c;
    }
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    float music_volume_ = 1, effects_volume_ = 1;
};

} // namespace

std::unique_ptr<Audio> create_sdl_audio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); playing nothing", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the device (%s); playing nothing", Mix_GetError());
        // Nothing of the subsystem stays behind: its device watch (ALSA's) would wake ten times a second.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // At most 32 effects sound at once; with all channels busy Mix_PlayChannel returns -1 and
    // play_effect gives 0.
    Mix_AllocateChannels(32);
    return std::make_unique<SdlAudio>();
}

} // namespace engine
