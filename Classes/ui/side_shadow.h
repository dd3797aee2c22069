#pragma once
// The shadow that a side panel's body casts to its left ("ImageSideShadow", a child of the body). The body parks
// with its left edge on the screen's right edge, so the shadow shows only while the body is out: hidden when it
// parks, shown when it starts to slide in.
#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace ui {

inline constexpr const char* kSideShadow = "ImageSideShadow";

void show_side_shadow(engine::Node* body, bool show);
/// Parks the body (anchored at its right edge) beyond the screen's right edge, its shadow hidden.
void park_side_body(engine::Node* body);
/// The move of the body to its parking place in `seconds`, which hides its shadow once the body is there.
engine::RefPtr<engine::Action> slide_side_body_out(engine::Node* body, float seconds);

} // namespace ui
