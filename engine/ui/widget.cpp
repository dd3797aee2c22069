/*
 * Turns touch events into a highlight state and callbacks. Each handler updates the state and
 * calls on_pressed_state_changed before the touch callback runs, so callbacks see the new state. A
 * click follows only a touch that ends inside the widget.
 */
#include "engine/ui/widget.h"

namespace engine {

RefPtr<Widget> Widget::create() { return RefPtr<Widget>::adopt(new Widget); }

Widget::Widget() = default;

void Widget::set_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    mark_dirty();
}

bool Widget::hit_test(Vec2 world) const {
    Vec2 local = world_to_node(world);
    Size s = content_size();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
    // A child scrolled out of a clipping ancestor is not drawn there, so it must not take touches
    // there either.
    for (Node* p = parent(); p; p = p->parent()) {
        if (!p->clips_children()) continue;
        Vec2 lp = p->world_to_node(world);
        Size ps = p->content_size();
        if (lp.x < 0 || lp.y < 0 || lp.x > ps.width || lp.y > ps.height) return false;
    }
    return true;
}

void Widget::touch_began(Vec2 world) {
    began_ = world;
    highlighted_ = true;
    on_pressed_state_changed();
    fire_touch(TouchEventType::Began);
}

void Widget::touch_moved(Vec2 world) {
    moved_ = world;
    bool inside = hit_test(world);
    // The hook runs only when the finger crosses the edge, not on every move.
    if (inside != highlighted_) {
        highlighted_ = inside;
        on_pressed_state_changed();
    }
    fire_touch(TouchEventType::Moved);
}

void Widget::touch_ended(Vec2 world) {
    // Holds a reference because the callbacks below may release the last one elsewhere.
    RefPtr<Node> keep(this);
    ended_ = world;
    bool inside = hit_test(world);
    highlighted_ = false;
    on_pressed_state_changed();
    fire_touch(TouchEventType::Ended);
    // running() is read after the touch callback, so a widget removed by it doesn't click.
    if (inside && running()) fire_click();
}

void Widget::touch_cancelled() {
    highlighted_ = false;
    on_pressed_state_changed();
    fire_touch(TouchEventType::Canceled);
}

void Widget::fire_touch(TouchEventType type) {
    if (touch_cb_) {
        // Calls a copy, since the callback may replace touch_cb_ or destroy the widget while it
        // runs.
        auto cb = touch_cb_;
        cb(this, type);
    }
}

void Widget::fire_click() {
    if (click_cb_) {
        auto cb = click_cb_;
        cb(this);
    }
}

void Widget::fire_event(int event) {
    if (event_cb_) {
        auto cb = event_cb_;
        cb(this, event);
    }
}

} // namespace engine
