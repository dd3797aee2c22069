#pragma once
// The scene graph's node: children ordered by z, a transform (y up), visibility and a cascading opacity.
//
// Contract:
//  - Engine thread only. Mutators check their arguments (null, self, already parented) and log instead of failing.
//  - A child added to a running parent enters at once, hidden or not.
//  - A node may be removed inside its own callbacks: traversals hold their own references.
//  - Every change that can alter the picture marks the screen dirty, so nothing is drawn while nothing changes.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/subtree_record.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;

    // Tree
    void add_child(Node* child);
    void add_child(Node* child, int local_z);
    void add_child(Node* child, int local_z, const std::string& name);
    void remove_from_parent();
    void remove_child(Node* child);
    void remove_all_children();
    Node* parent() const { return parent_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    Node* child_by_name(const std::string& name) const;
    /// Depth-first search below this node (this node excluded), in document order.
    Node* find(const std::string& name) const;
    template <typename T>
    T* find_as(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }
    const std::string& user_data() const { return user_data_; }
    void set_user_data(std::string data) { user_data_ = std::move(data); }

    // Geometry
    Vec2 position() const { return position_; }
    void set_position(Vec2 p);
    void set_position(float x, float y) { set_position({x, y}); }
    void set_position_x(float x) { set_position({x, position_.y}); }
    void set_position_y(float y) { set_position({position_.x, y}); }
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 a);
    Size content_size() const { return size_; }
    virtual void set_content_size(Size s);
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    void set_scale(float s) { set_scale(s, s); }
    void set_scale(float sx, float sy);
    float rotation() const { return rotation_; }
    void set_rotation(float degrees_clockwise);
    int local_z() const { return local_z_; }
    void set_local_z(int z);

    /// This node's box in its parent's space.
    Rect bounding_box() const;
    Affine node_to_parent() const;
    Affine node_to_world() const;
    Vec2 world_to_node(Vec2 world) const { return node_to_world().inverted().apply(world); }
    Vec2 node_to_world_point(Vec2 local) const { return node_to_world().apply(local); }

    // Look
    bool visible() const { return visible_; }
    virtual void set_visible(bool v);
    uint8_t opacity() const { return opacity_; }
    virtual void set_opacity(uint8_t o);
    /// Opacity times that of every ancestor.
    uint8_t displayed_opacity() const;
    Color3B color() const { return color_; }
    virtual void set_color(Color3B c);
    /// True when this node and every ancestor are visible.
    bool visible_in_tree() const;
    /// Whether this node is `root` or lies below it.
    bool is_within(const Node* root) const;

    // Life cycle
    bool running() const { return running_; }
    virtual void on_enter();
    virtual void on_enter_transition_did_finish();
    virtual void on_exit();
    virtual void on_exit_transition_did_start() {}
    /// Called every step while scheduled with `schedule_update`.
    virtual void update(float /*dt*/) {}

    // Actions and timers (both pause while the node is not running)
    Action* run_action(RefPtr<Action> action);
    void stop_all_actions();
    void stop_action(Action* action);
    size_t running_actions() const;
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void schedule_once(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unschedule_all();
    void schedule_update();
    void unschedule_update();

    // Drawing
    void visit(Renderer& renderer, const Affine& parent_transform, float parent_opacity);
    virtual void draw(Renderer& renderer, const Affine& transform, float opacity);
    /// Whether children outside the node's box are clipped away when drawn.
    bool clips_children() const { return clip_; }
    void set_clips_children(bool clip);

    /// How a layout pass keeps this node against its parent's edges when the parent is resized.
    struct Dock {
        enum : unsigned { Left = 1, Right = 2, HCenter = 4, Bottom = 8, Top = 16, VCenter = 32, Fill = 64 };
        unsigned flags = 0;
        float right = 0, top = 0, hcenter = 0, vcenter = 0; // distances recorded from the layout's own sizes
    };
    const Dock& dock() const { return dock_; }
    void set_dock(Dock d) { dock_ = d; }
    /// Repositions docked children after this node's size changed, recursively.
    void do_layout();

    /// Marks this node as changed, and the screen as needing a new frame: the next frame records what this node
    /// and its subtree draw again, and what every unchanged subtree beside them drew last time.
    void mark_dirty();

protected:
    Node();
    virtual void on_child_order_changed() {}

private:
    void sort_children();
    void insert_child(Node* child, int local_z);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::string name_;
    std::string user_data_;
    int tag_ = -1;
    int local_z_ = 0;
    unsigned arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size size_;
    float scale_x_ = 1, scale_y_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool clip_ = false;
    bool children_unsorted_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    Dock dock_;
    // Since the last frame recording: this node changed / something below it did. A new node counts as changed.
    bool changed_ = true, changed_below_ = true;
    SubtreeRecord record_;
};

/// Every node below `root` (root included) in drawing order.
void for_each_in_drawing_order(Node* root, const std::function<void(Node*)>& fn);

} // namespace engine
