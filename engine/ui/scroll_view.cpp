/*
 * Scrolls by moving one child node, inner_, behind the view's clip. Coordinates grow upwards, so
 * the inner position runs from view minus inner size up to 0 on both axes, and the percent
 * functions map that range to 0..100. Drags shift the position and clamp it. ListView keeps its
 * own item list beside the inner node's children and recomputes every position after each change.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

namespace engine {

RefPtr<ScrollView> ScrollView::create(Direction d) { return RefPtr<ScrollView>::adopt(new ScrollView(d)); }

ScrollView::ScrollView(Direction d) : inner_(Node::create()), direction_(d) {
    set_anchor({0, 0});
    set_touch_enabled(true);
    set_clips_children(true);
    inner_->set_name("__inner");
    add_child(inner_.get());
}

void ScrollView::set_content_size(Size s) {
    Widget::set_content_size(s);
    // Reapplies the inner size, because a view that grew could now be larger than the inner node.
    // This also scrolls back to the top.
    set_inner_size(inner_->content_size());
}

void ScrollView::set_inner_size(Size s) {
    Size view = content_size();
    Size fixed{std::max(s.width, view.width), std::max(s.height, view.height)};
    inner_->set_content_size(fixed);
    jump_to_top();
}

// std::clamp needs its lower bound at or below 0, so the inner node must be at least as large as
// the view. Code that sizes the inner node has to keep that.
void ScrollView::clamp_inner() {
    Size view = content_size(), in = inner_->content_size();
    Vec2 p = inner_->position();
    p.x = std::clamp(p.x, view.width - in.width, 0.0f);
    p.y = std::clamp(p.y, view.height - in.height, 0.0f);
    inner_->set_position(p);
}

void ScrollView::jump_to_percent(float percent) {
    Size view = content_size(), in = inner_->content_size();
    float k = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    if (direction_ == Direction::Vertical) {
        // With a view 100 high and an inner node 300 high, 0 percent gives y = -200 (top edges
        // meet), 25 gives -150 and 100 gives 0 (bottom edges meet).
        inner_->set_position(0, (view.height - in.height) + (in.height - view.height) * k);
    } else {
        inner_->set_position(-(in.width - view.width) * k, view.height - in.height);
    }
}

float ScrollView::scrolled_percent() const {
    Size view = content_size(), in = inner_->content_size();
    if (direction_ == Direction::Vertical) {
        float range = in.height - view.height;
        // The inverse of jump_to_percent: y = -150 in that example gives 50 / 200 * 100 = 25.
        // Content that just fits has no range and reports 0 instead of dividing by zero.
        return range <= 0 ? 0 : (inner_->position().y - (view.height - in.height)) / range * 100;
    }
    float range = in.width - view.width;
    return range <= 0 ? 0 : -inner_->position().x / range * 100;
}

void ScrollView::touch_began(Vec2 world) {
    last_touch_ = world;
    dragged_ = false;
    Widget::touch_began(world);
}

void ScrollView::touch_moved(Vec2 world) {
    // Both points go through the current transform, so the difference is in the view's own units
    // even when the view is scaled.
    Vec2 d = world_to_node(world) - world_to_node(last_touch_);
    last_touch_ = world;
    Vec2 p = inner_->position();
    if (direction_ == Direction::Vertical)
        p.y += d.y;
    else
        p.x += d.x;
    inner_->set_position(p);
    clamp_inner();
    dragged_ = true;
    fire_event(Scrolling);
    Widget::touch_moved(world);
}

void ScrollView::touch_ended(Vec2 world) { Widget::touch_ended(world); }

RefPtr<ListView> ListView::create() { return RefPtr<ListView>::adopt(new ListView); }

ListView::ListView() : ScrollView(Direction::Vertical) {}

void ListView::push_back_item(Node* item) { insert_item(item, items_.size()); }

void ListView::insert_item(Node* item, size_t index) {
    if (!item) return;
    // An index past the end appends: with 3 items, 10 becomes 3.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Node>(item));
    inner_->add_child(item);
    refresh();
}

void ListView::remove_item(size_t index) {
    if (index >= items_.size()) return;
    // Detach first: items_ still holds a reference here, so the node stays alive until the erase.
    items_[index]->remove_from_parent();
    items_.erase(items_.begin() + static_cast<long>(index));
    refresh();
}

void ListView::remove_all_items() {
    for (auto& i : items_) i->remove_from_parent();
    items_.clear();
    refresh();
}

void ListView::refresh() {
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Size s = items_[i]->content_size();
        total += (direction_ == Direction::Vertical ? s.height : s.width) + (i ? gap_ : 0);
    }
    Size view = content_size();
    Size in = direction_ == Direction::Vertical ? Size{view.width, std::max(total, view.height)}
                                                : Size{std::max(total, view.width), view.height};
    inner_->set_content_size(in);
    // Items are placed downwards from the top edge. Heights 40 and 60 with a gap of 10 in a view
    // 200 high leave the inner height at 200, and the items' bottom edges land at 160 and 90. The
    // anchor terms turn those edges into node positions.
    float at = direction_ == Direction::Vertical ? in.height : 0;
    for (auto& item : items_) {
        Size s = item->content_size();
        Vec2 a = item->anchor();
        if (direction_ == Direction::Vertical) {
            at -= s.height;
            item->set_position(a.x * s.width, at + a.y * s.height);
            at -= gap_;
        } else {
            item->set_position(at + a.x * s.width, a.y * s.height);
            at += s.width + gap_;
        }
    }
    // Shorter content can leave the old offset out of range: with a view of 200 and an inner
    // height now 300, y = -250 becomes -100.
    clamp_inner();
}

} // namespace engine
