#pragma once
// Actions change a node over time. They run on the engine thread, advance once per step, pause while their node
// is not running, and end on exact values: the last step of a move, scale, fade or rotation sets the target value.
//
// Composites carry leftover time over: a sequence whose first action ends in the middle of a step starts the next
// one with the rest of that step.
#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    /// Binds the action to its node and records starting values. Called again when a repeat restarts it.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the part of dt the action did not need (after it finished).
    virtual float step(float dt) = 0;
    bool done() const { return done_; }
    /// Ends the action where it stands; a composite stops at once, even inside one of its own callbacks.
    void stop() { done_ = true; }
    Node* target() const { return target_; }
    float duration() const { return duration_; }
    int tag() const { return tag_; }
    void set_tag(int tag) { tag_ = tag; }

protected:
    explicit Action(float duration) : duration_(duration) {}
    Node* target_ = nullptr; // valid while the action manager runs the action
    float duration_ = 0;
    bool done_ = false;
    int tag_ = -1;
};

/// An action that maps elapsed time to progress t in [0, 1] and calls `update(t)`.
class IntervalAction : public Action {
public:
    void start(Node* target) override;
    float step(float dt) override;

protected:
    using Action::Action;
    virtual void update(float t) = 0;
    float elapsed_ = 0;
};

class MoveBy : public IntervalAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void start(Node* target) override;

protected:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void update(float t) override;
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 end);
    void start(Node* target) override;

private:
    MoveTo(float duration, Vec2 end) : MoveBy(duration, {}), end_(end) {}
    void update(float t) override;
    Vec2 end_, original_start_;
};

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    static RefPtr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    void start(Node* target) override;

protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), end_x_(sx), end_y_(sy) {}
    void update(float t) override;
    float end_x_, end_y_, start_x_ = 1, start_y_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float sx, float sy);
    void start(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), by_x_(sx), by_y_(sy) {}
    float by_x_, by_y_;
};

class FadeTo : public IntervalAction {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    void start(Node* target) override;

protected:
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    void update(float t) override;
    uint8_t end_, start_ = 255;
};

struct FadeIn {
    static RefPtr<Action> create(float duration);
};
struct FadeOut {
    static RefPtr<Action> create(float duration);
};

class RotateBy : public IntervalAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void start(Node* target) override;

protected:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    void update(float t) override;
    float delta_, start_ = 0;
};

class RotateTo : public RotateBy {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void start(Node* target) override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

/// Toggles visibility `times` times over the duration, then restores the visibility the node had at the start.
class Blink : public IntervalAction {
public:
    static RefPtr<Blink> create(float duration, int times);
    void start(Node* target) override;

private:
    Blink(float duration, int times) : IntervalAction(duration), times_(times) {}
    void update(float t) override;
    int times_;
    bool original_ = true;
};

class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(float duration);

private:
    using IntervalAction::IntervalAction;
    void update(float) override {}
};

/// Calls a function once. The node may be removed, or the action stopped, inside the call.
class CallFunc : public Action {
public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    float step(float dt) override;

private:
    explicit CallFunc(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Sequence : public Action {
public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    void start(Node* target) override;
    float step(float dt) override;

private:
    explicit Sequence(std::vector<RefPtr<Action>> actions);
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
};

class Spawn : public Action {
public:
    static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
    void start(Node* target) override;
    float step(float dt) override;

private:
    explicit Spawn(std::vector<RefPtr<Action>> actions);
    std::vector<RefPtr<Action>> actions_;
};

/// Runs an action `times` times; times < 0 repeats for ever.
class Repeat : public Action {
public:
    static RefPtr<Repeat> create(RefPtr<Action> action, int times);
    static RefPtr<Repeat> forever(RefPtr<Action> action) { return create(std::move(action), -1); }
    void start(Node* target) override;
    float step(float dt) override;

private:
    Repeat(RefPtr<Action> action, int times);
    RefPtr<Action> inner_;
    int times_, completed_ = 0;
};

/// Runs the actions of every node on each step. Owned by the director.
class ActionManager {
public:
    void add(RefPtr<Action> action, Node* target);
    void remove(Action* action);
    void remove_all_for(Node* target);
    size_t count_for(const Node* target) const;
    /// Whether any action runs on the next step (its node is running).
    bool active() const;
    /// With `within`, only the actions of that node and its descendants advance.
    void step(float dt, const Node* within = nullptr);
    void clear();

private:
    struct Entry {
        WeakPtr<Node> target;
        const Node* key;
        RefPtr<Action> action;
        bool removed = false;
    };
    std::vector<Entry> entries_;
};

} // namespace engine
