#pragma once
#include <memory>

#include "engine/audio/audio.h"

namespace engine {

/// Music and effects through SDL_mixer. Null when no audio device opens.
std::unique_ptr<Audio> create_sdl_audio();

} // namespace engine
