/*
 * Declares a widget that turns a percentage into a partly drawn picture. The setters store state
 * and mark the node dirty, and draw() works out the geometry from that state each time. The
 * percentage starts at 100, so a new bar is full.
 */
#pragma once
#include "engine/ui/picture.h"
#include "engine/ui/widget.h"

namespace engine {

/// A bar that shows a percentage by how much of its picture it draws.
class LoadingBar : public Widget {
public:
    // Names the edge the bar starts from, not the way it moves: Left grows rightwards.
    enum class Direction { Left, Right };
    static RefPtr<LoadingBar> create(const std::string& picture = {});
    void load_texture(const std::string& picture);
    void set_percent(float percent);
    float percent() const { return percent_; }
    void set_direction(Direction d) {
        direction_ = d;
        mark_dirty();
    }
    void set_slice(NineSlice slice) {
        slice_ = slice;
        mark_dirty();
    }
    void set_content_size(Size s) override;
    void draw(Renderer& r, const Affine& t, float opacity) override;
    std::string display_picture() const override { return picture_; }

protected:
    LoadingBar() { set_anchor({0.5f, 0.5f}); }

private:
    std::string picture_;
    SpriteFrame frame_;
    NineSlice slice_;
    float percent_ = 100;
    Direction direction_ = Direction::Left;
    bool sized_ = false;
};

} // namespace engine
