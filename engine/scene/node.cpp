/*
 * Keeps the tree of scene nodes: who is whose child, in what order siblings draw, where each node
 * sits, and how it is drawn. Children stay sorted by z and then by arrival, and both drawing walks
 * rely on that. A setter that changes something ends in mark_dirty, whose flags travel up the
 * parent chain, and visit later reads them to choose between replaying a recorded subtree and
 * drawing it again. A parent holds counted references to its children, while a child holds a bare
 * pointer back. Actions and timers are handed to the Director's managers with the node as their
 * target.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
// Rises with each insertion in any tree, so siblings of equal z can be put back in the order they
// were added.
unsigned g_arrival_counter = 0;
} // namespace

RefPtr<Node> Node::create() { return RefPtr<Node>::adopt(new Node); }

Node::Node() = default;

Node::~Node() {
    // A child may outlive its parent through another reference, so its bare back pointer has to be
    // cleared here.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Node::mark_dirty() {
    changed_ = true;
    // Ancestors must be flagged too: visit starts at the top, and an unflagged ancestor could
    // replay its old recording and never reach this node.
    for (Node* p = parent_; p; p = p->parent_) p->changed_below_ = true;
    Director::instance().note_node_change();
}

void Node::add_child(Node* child) { add_child(child, child ? child->local_z_ : 0); }

void Node::add_child(Node* child, int local_z, const std::string& name) {
    if (child) child->set_name(name);
    add_child(child, local_z);
}

void Node::add_child(Node* child, int local_z) {
    if (!child) {
        log("Node::add_child: child is null; did its layout fail to load?");
        return;
    }
    if (child == this) {
        log("Node::add_child: a node cannot be its own child (%s)", name_.c_str());
        return;
    }
    if (child->parent_) {
        log("Node::add_child: '%s' already has a parent; remove it from there first", child->name_.c_str());
        return;
    }
    insert_child(child, local_z);
    // A child added to a running parent missed the parent's own enter calls, so it gets both at
    // once. Under a parent that is not running it waits for that parent's on_enter.
    if (running_) {
        child->on_enter();
        child->on_enter_transition_did_finish();
    }
    mark_dirty();
}

// Needs children_ sorted already. With siblings at z 0, 0 and 5, a new child of z 0 lands at index
// 2. Enter callbacks and mark_dirty are left to the caller.
void Node::insert_child(Node* child, int local_z) {
    child->parent_ = this;
    child->local_z_ = local_z;
    child->arrival_ = ++g_arrival_counter;
    // The newest child goes after every sibling of the same or a lower z: one binary search, no re-sort.
    auto at = std::upper_bound(
        children_.begin(), children_.end(), local_z, [](int z, const RefPtr<Node>& c) { return z < c->local_z_; });
    children_.insert(at, RefPtr<Node>(child));
    on_child_order_changed();
}

void Node::sort_children() {
    if (!children_unsorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        // Arrival breaks ties: a node that goes from z 0 to 5 and back returns to its old place
        // among the z 0 siblings, not to their end.
        return a->local_z_ != b->local_z_ ? a->local_z_ < b->local_z_ : a->arrival_ < b->arrival_;
    });
    children_unsorted_ = false;
    on_child_order_changed();
}

void Node::set_local_z(int z) {
    if (z == local_z_) return;
    local_z_ = z;
    if (parent_) {
        parent_->children_unsorted_ = true;
        parent_->sort_children();
    }
    mark_dirty();
}

void Node::remove_from_parent() {
    if (parent_) parent_->remove_child(this);
}

void Node::remove_child(Node* child) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child); // the child may die only after its exit callbacks
    if (running_) child->on_exit();
    // Searched only after on_exit, since that callback may change the list and make an earlier
    // iterator invalid.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    mark_dirty();
}

void Node::remove_all_children() {
    // The list is moved out first, so exit callbacks see an empty parent and cannot disturb the
    // loop; `old` keeps the children alive until the end.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        if (running_) child->on_exit();
        child->parent_ = nullptr;
    }
    mark_dirty();
}

Node* Node::child_by_name(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling. The node itself is not
// tested.
Node* Node::find(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* hit = c->find(name)) return hit;
    }
    return nullptr;
}

void Node::set_position(Vec2 p) {
    // An equal value returns early, so setting the same position every step neither asks for a
    // frame nor spoils the recording.
    if (p == position_) return;
    position_ = p;
    mark_dirty();
}

void Node::set_anchor(Vec2 a) {
    if (a == anchor_) return;
    anchor_ = a;
    mark_dirty();
}

void Node::set_content_size(Size s) {
    if (s == size_) return;
    size_ = s;
    mark_dirty();
}

void Node::set_scale(float sx, float sy) {
    if (sx == scale_x_ && sy == scale_y_) return;
    scale_x_ = sx;
    scale_y_ = sy;
    mark_dirty();
}

void Node::set_rotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    mark_dirty();
}

void Node::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    mark_dirty();
}

void Node::set_opacity(uint8_t o) {
    if (o == opacity_) return;
    opacity_ = o;
    mark_dirty();
}

void Node::set_color(Color3B c) {
    if (c == color_) return;
    color_ = c;
    mark_dirty();
}

void Node::set_clips_children(bool clip) {
    clip_ = clip;
    mark_dirty();
}

uint8_t Node::displayed_opacity() const {
    float o = opacity_ / 255.0f;
    for (Node* p = parent_; p; p = p->parent_) o *= p->opacity_ / 255.0f;
    // Rounded once, after the whole product: 128 under a parent of 128 gives 64.
    return static_cast<uint8_t>(std::lround(o * 255.0f));
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// A node counts as within itself; a null root gives false.
bool Node::is_within(const Node* root) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == root) return true;
    return false;
}

Affine Node::node_to_parent() const {
    // translate(position) * rotate * scale * translate(-anchor in points); rotation is clockwise with y up.
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine t;
    t.a = cs * scale_x_;
    t.b = sn * scale_x_;
    t.c = -sn * scale_y_;
    t.d = cs * scale_y_;
    Vec2 ap{anchor_.x * size_.width, anchor_.y * size_.height};
    // Places the anchor point, not the corner, at position_. Size 100 x 40, anchor (0.5, 0.5),
    // scale 2, no rotation, position (200, 100): ap is (50, 20), so the origin lands at (100, 60).
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::node_to_world() const {
    Affine t = node_to_parent();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (Node* p = parent_; p; p = p->parent_) t = p->node_to_parent() * t;
    return t;
}

Rect Node::bounding_box() const {
    Affine t = node_to_parent();
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme; 100 x 40 turned by 90 degrees gives a box of 40 x 100.
    Vec2 corners[4] = {
        t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}), t.apply({size_.width, size_.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

void Node::on_enter() {
    // Set before the children enter, so a child added during their callbacks is entered by
    // add_child. The loop runs over a copy, and its test skips children that were removed or have
    // already entered.
    running_ = true;
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->on_enter();
}

void Node::on_enter_transition_did_finish() {
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->on_enter_transition_did_finish();
}

void Node::on_exit() {
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->on_exit();
    running_ = false;
}

Action* Node::run_action(RefPtr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    Director::instance().actions().add(std::move(action), this);
    return raw;
}

void Node::stop_all_actions() { Director::instance().actions().remove_all_for(this); }

void Node::stop_action(Action* action) { Director::instance().actions().remove(action); }

size_t Node::running_actions() const { return Director::instance().actions().count_for(this); }

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, -1, 0);
}

void Node::schedule_once(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(this, key); }

void Node::unschedule_all() { Director::instance().scheduler().unschedule_all(this); }

void Node::schedule_update() {
    // The fixed key is what unschedule_update looks for, so other timers of this node should not
    // use it.
    schedule([this](float dt) { update(dt); }, 0, "__update");
}

void Node::unschedule_update() { unschedule("__update"); }

void Node::visit(Renderer& renderer, const Affine& parent_transform, float parent_opacity) {
    if (!visible_ || !renderer.enters_subtree(this)) return;
    const bool recording = renderer.records_frames();
    if (recording) {
        // A replay needs both flags clear and the renderer's consent for this transform and
        // opacity. Changes higher up arrive through those two arguments, not through this node's
        // flags.
        if (!changed_ && !changed_below_ && renderer.replay_subtree(record_, parent_transform, parent_opacity)) return;
        renderer.begin_subtree(record_, changed_);
    }
    Affine t = parent_transform * node_to_parent();
    float o = parent_opacity * (opacity_ / 255.0f);
    // Pushed before any child is visited, so children behind the node are clipped as well; the pop
    // below must stay paired with it.
    if (clip_) renderer.push_clip(t, size_);
    size_t i = 0;
    // Negative z draws behind the node. Stopping at the first child that is not negative works
    // only because the list is sorted.
    for (; i < children_.size() && children_[i]->local_z_ < 0; ++i) children_[i]->visit(renderer, t, o);
    // A refusal here skips only this node's own drawing; its children are still visited.
    if (renderer.begin_node(this)) draw(renderer, t, o);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, t, o);
    if (clip_) renderer.pop_clip();
    if (recording) {
        renderer.end_subtree(record_, parent_transform, parent_opacity);
        // Cleared only when recording, so a change seen by a pass that does not record still
        // counts for the next one that does.
        changed_ = changed_below_ = false;
    }
}

void Node::draw(Renderer&, const Affine&, float) {}

// Works from the top down: a child's size must be settled before its own children are placed
// against it.
void Node::do_layout() {
    Size s = size_;
    for (auto& c : children_) {
        const Dock& d = c->dock_;
        if (d.flags & Dock::Fill) {
            c->set_content_size(s);
            // Placing the anchor at its own share of the area makes an unscaled child cover it
            // exactly: in 960 x 640, anchor (0.5, 0.5) goes to (480, 320).
            c->set_position(c->anchor_.x * s.width, c->anchor_.y * s.height);
        } else {
            Vec2 p = c->position_;
            // Offsets apply to the child's anchor point: width 960 with right 20 gives x = 940. A
            // centre flag is tested later and overrides the edge flag on its axis; an axis without
            // flags keeps its position.
            if (d.flags & Dock::Right) p.x = s.width - d.right;
            if (d.flags & Dock::HCenter) p.x = s.width / 2 + d.hcenter;
            if (d.flags & Dock::Top) p.y = s.height - d.top;
            if (d.flags & Dock::VCenter) p.y = s.height / 2 + d.vcenter;
            c->set_position(p);
        }
        c->do_layout();
    }
}

// Follows the same order as Node::visit and must change along with it, but also reports invisible
// nodes and whatever lies below them.
void for_each_in_drawing_order(Node* root, const std::function<void(Node*)>& fn) {
    if (!root) return;
    const auto& kids = root->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->local_z() < 0; ++i) for_each_in_drawing_order(kids[i].get(), fn);
    fn(root);
    for (; i < kids.size(); ++i) for_each_in_drawing_order(kids[i].get(), fn);
}

} // namespace engine
