/*
 * Places a side panel's body just past the right edge of the visible area and keeps its shadow's
 * visibility in step.
 */
#include "ui/side_shadow.h"

#include "engine/scene/director.h"

namespace ui {
namespace {
float parked_x(const engine::Node* body) {
    // The position is that of the body's right edge: on a screen 1280 wide, a body 400 wide parks
    // at 1680, which puts its left edge at 1280.
    return engine::Director::instance().visible_size().width + body->content_size().width;
}
} // namespace

void show_side_shadow(engine::Node* body, bool show) {
    if (engine::Node* shadow = body ? body->child_by_name(kSideShadow) : nullptr) shadow->set_visible(show);
}

void park_side_body(engine::Node* body) {
    if (!body) return;
    body->set_position_x(parked_x(body));
    show_side_shadow(body, false);
}

engine::RefPtr<engine::Action> slide_side_body_out(engine::Node* body, float seconds) {
    engine::WeakPtr<engine::Node> weak(body);
    return engine::Sequence::create({
        engine::MoveTo::create(seconds, {parked_x(body), body->position().y}),
        engine::CallFunc::create([weak] { show_side_shadow(weak.get(), false); }),
    });
}

} // namespace ui
