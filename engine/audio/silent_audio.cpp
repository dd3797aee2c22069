#include "engine/audio/audio.h"
#include "engine/scene/director.h"

namespace engine {

void SilentAudio::play_music(const std::string& path, bool) {
    if (!Director::instance().files().exists(path)) Director::instance().report_missing_asset(path);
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
