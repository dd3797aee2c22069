/*
 * Draws a box with a mark over it and flips the mark when a touch ends inside. Only touch_ended()
 * fires events, while set_selected() just changes the state and asks for a redraw. The box picture
 * sets the size until a caller gives one.
 */
#include "engine/ui/check_box.h"

namespace engine {

RefPtr<CheckBox> CheckBox::create(const std::string& box, const std::string& mark) {
    auto c = RefPtr<CheckBox>::adopt(new CheckBox);
    c->load_textures(box, mark);
    return c;
}

CheckBox::CheckBox() {
    set_anchor({0.5f, 0.5f});
    set_touch_enabled(true);
}

void CheckBox::load_textures(const std::string& box, const std::string& mark) {
    box_path_ = box;
    box_ = load_picture(box);
    mark_ = load_picture(mark);
    if (!sized_ && box_) Node::set_content_size(box_.rect.size);
    mark_dirty();
}

void CheckBox::set_content_size(Size s) {
    sized_ = true;
    Node::set_content_size(s);
}

void CheckBox::set_selected(bool on) {
    if (on == selected_) return;
    selected_ = on;
    mark_dirty();
}

void CheckBox::touch_ended(Vec2 world) {
    // Listeners called below may drop the last other reference to this node; keep holds it until
    // the method returns.
    RefPtr<Node> keep(this);
    bool inside = hit_test(world);
    Widget::touch_ended(world);
    // A listener may also have taken the box off the scene, and then the tap no longer counts.
    if (!inside || !running()) return;
    selected_ = !selected_;
    // The state changes before the event, so a listener that asks selected() gets the new value.
    mark_dirty();
    fire_event(selected_ ? Selected : Unselected);
}

void CheckBox::draw(Renderer& r, const Affine& t, float opacity) {
    Color4B tint = tint_of(color(), opacity);
    if (!enabled())
        tint = {static_cast<uint8_t>(tint.r / 2),
                static_cast<uint8_t>(tint.g / 2),
                static_cast<uint8_t>(tint.b / 2),
                tint.a};
    Rect box{{0, 0}, content_size()};
    draw_picture(r, t, box_, {}, box, tint);
    if (selected_ && mark_) draw_picture(r, t, mark_, {}, box, tint);
}

} // namespace engine
