#pragma once
// A clipped view onto a larger inner container that a drag scrolls. The inner container is never smaller than
// the view, and it rests with its top edge at the view's top.
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };
    enum Event { Scrolling = 9 };
    static RefPtr<ScrollView> create(Direction d = Direction::Vertical);
    void set_direction(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    DragAxis drag_axis() const override {
        return direction_ == Direction::Vertical ? DragAxis::Vertical : DragAxis::Horizontal;
    }
    Node* inner() const { return inner_.get(); }
    void set_inner_size(Size s);
    Size inner_size() const { return inner_->content_size(); }
    void set_content_size(Size s) override;
    /// 0 at the top (or left), 100 at the bottom (or right).
    void jump_to_percent(float percent);
    void jump_to_top() { jump_to_percent(0); }
    void jump_to_bottom() { jump_to_percent(100); }
    float scrolled_percent() const;
    void add_child_to_inner(Node* child) { inner_->add_child(child); }

protected:
    explicit ScrollView(Direction d);
    void touch_began(Vec2 world) override;
    void touch_moved(Vec2 world) override;
    void touch_ended(Vec2 world) override;
    void clamp_inner();

    RefPtr<Node> inner_;
    Direction direction_;
    Vec2 last_touch_;
    bool dragged_ = false;
};

/// A scroll view whose items stack from the top (or left) with a gap between them.
class ListView : public ScrollView {
public:
    static RefPtr<ListView> create();
    void push_back_item(Node* item);
    void insert_item(Node* item, size_t index);
    void remove_item(size_t index);
    void remove_all_items();
    const std::vector<RefPtr<Node>>& items() const { return items_; }
    Node* item(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    void set_gap(float gap) {
        gap_ = gap;
        refresh();
    }
    /// Lays the items out again (after an item changed its size).
    void refresh();

private:
    ListView();
    std::vector<RefPtr<Node>> items_;
    float gap_ = 0;
};

} // namespace engine
