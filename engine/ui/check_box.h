/*
 * Declares a check box widget that keeps its selected state itself and reports it to listeners as
 * an event and to others as "[x]" or "[ ]".
 */
#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

/// A box that a tap checks or clears. Selecting it from code fires no event.
class CheckBox : public Widget {
public:
    // The numbers are passed to fire_event() as they are, so listeners depend on them.
    enum Event { Selected = 0, Unselected = 1 };
    static RefPtr<CheckBox> create(const std::string& box = {}, const std::string& mark = {});
    void load_textures(const std::string& box, const std::string& mark);
    bool selected() const { return selected_; }
    void set_selected(bool on);
    void set_content_size(Size s) override;
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_picture() const override { return box_path_; }
    std::string display_text() const override { return selected_ ? "[x]" : "[ ]"; }

protected:
    CheckBox();
    void touch_ended(Vec2 world) override;
    void on_pressed_state_changed() override { mark_dirty(); }

private:
    std::string box_path_;
    SpriteFrame box_, mark_;
    // sized_ is set by the public set_content_size() and stops pictures from changing the size
    // afterwards.
    bool selected_ = false, sized_ = false;
};

} // namespace engine
