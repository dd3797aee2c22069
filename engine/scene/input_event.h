#pragma once
#include <string>

#include "engine/base/geometry.h"

namespace engine {

/// Input as the host hands it over, in window pixels from the top left.
struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, BackKey, TextInput, Erase, Enter, Resize };
    Kind kind;
    Vec2 point;       // touches: window pixels; resize: the new frame size
    std::string text; // text input: UTF-8
};

} // namespace engine
