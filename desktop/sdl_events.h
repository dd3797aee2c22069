#pragma once
#include <optional>

#include "engine/scene/input_event.h"

union SDL_Event;

namespace desktop {

enum class HostAction { None, Quit, Background, Foreground, Repaint };

/// Turns one SDL event into the engine's input, or a life-cycle action of the host.
std::optional<engine::InputEvent> translate_event(const SDL_Event& event, HostAction& action);

/// Wakes the engine thread from its wait for window events (any thread; the event itself carries nothing).
void wake_event_wait();

} // namespace desktop
