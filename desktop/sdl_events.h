#pragma once
#include <optional>

#include "engine/scene/input_event.h"

union SDL_Event;

namespace desktop {

enum class HostAction { None, Quit, Background, Foreground };

/// Turns one SDL event into the engine's input, or a life-cycle action of the host.
std::optional<engine::InputEvent> translate_event(const SDL_Event& event, HostAction& action);

} // namespace desktop
