/*
 * Remembers the music last asked for, even when its file is missing, so that a later device can
 * take it over with volumes and pause state.
 */
#include "engine/audio/audio.h"
#include "engine/scene/director.h"

namespace engine {

void SilentAudio::play_music(const std::string& path, bool loop) {
    if (!Director::instance().files().exists(path)) Director::instance().report_missing_asset(path);
    music_path_ = path;
    music_loops_ = loop;
}

void SilentAudio::hand_over_to(Audio& next) {
    Audio::hand_over_to(next);
    if (music_path_.empty()) return;
    // Follows the volumes, so the track starts at the right level.
    next.play_music(music_path_, music_loops_);
    if (paused_) next.pause_music();
}

int SilentAudio::play_effect(const std::string& path, bool, float, float, float) {
    if (!Director::instance().files().exists(path)) {
        Director::instance().report_missing_asset(path);
        return 0;
    }
    last_effect_ = path;
    return ++next_id_;
}

} // namespace engine
