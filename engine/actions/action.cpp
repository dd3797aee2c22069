/*
 * Drives timed changes on scene nodes. ActionManager starts an action as it is added and later
 * hands it dt; interval actions turn elapsed time into progress t and write a node property from
 * values recorded in start, while composites pass the time on to their children. An override of
 * start must run its base's start first, since that clears done_ and records the values the
 * subclass derives its own from.
 */
#include "engine/actions/action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

// With duration 1 and 0.75 already elapsed, a dt of 0.5 gives elapsed 1.25, so t is capped at 1
// and 0.25 is returned. A duration of 0 skips the division and ends on the first step.
float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
    if (elapsed_ >= duration_) {
        done_ = true;
        return elapsed_ - duration_;
    }
    return 0;
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) { return RefPtr<MoveBy>::adopt(new MoveBy(duration, delta)); }

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    // Moves made by others since the last step shift our start, so simultaneous relative moves add up.
    Vec2 current = target_->position();
    // A delta of 10 from 0 puts the node at 5 halfway; if another action then moves it to 8,
    // start_ becomes 3 and the end 13.
    start_ = start_ + (current - previous_);
    Vec2 p = t >= 1.0f ? start_ + delta_ : start_ + delta_ * t;
    target_->set_position(p);
    previous_ = p;
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 end) { return RefPtr<MoveTo>::adopt(new MoveTo(duration, end)); }

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    original_start_ = start_;
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (t < 1.0f) return MoveBy::update(t);
    Vec2 current = target_->position();
    start_ = start_ + (current - previous_);
    // Built from end_ rather than start_ + delta_, which could miss it by a rounding error; the
    // difference added is what others moved the node meanwhile.
    Vec2 p = end_ + (start_ - original_start_);
    target_->set_position(p);
    previous_ = p;
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>::adopt(new ScaleTo(duration, sx, sy));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    start_x_ = target->scale_x();
    start_y_ = target->scale_y();
}

void ScaleTo::update(float t) {
    if (t >= 1.0f) return target_->set_scale(end_x_, end_y_);
    target_->set_scale(start_x_ + (end_x_ - start_x_) * t, start_y_ + (end_y_ - start_y_) * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
    return RefPtr<ScaleBy>::adopt(new ScaleBy(duration, sx, sy));
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // by_x_ and by_y_ stay as given, so each restart multiplies the current scale: from 2 by 1.5
    // gives 3, then 4.5.
    end_x_ = start_x_ * by_x_;
    end_y_ = start_y_ * by_y_;
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return RefPtr<FadeTo>::adopt(new FadeTo(duration, opacity));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    if (t >= 1.0f) return target_->set_opacity(end_);
    target_->set_opacity(static_cast<uint8_t>(std::lround(start_ + (end_ - start_) * t)));
}

RefPtr<Action> FadeIn::create(float duration) { return FadeTo::create(duration, 255); }
RefPtr<Action> FadeOut::create(float duration) { return FadeTo::create(duration, 0); }

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>::adopt(new RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) { target_->set_rotation(t >= 1.0f ? start_ + delta_ : start_ + delta_ * t); }

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>::adopt(new RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
    RotateBy::start(target);
    delta_ = end_ - start_;
}

RefPtr<Blink> Blink::create(float duration, int times) { return RefPtr<Blink>::adopt(new Blink(duration, times)); }

void Blink::start(Node* target) {
    IntervalAction::start(target);
    original_ = target->visible();
}

void Blink::update(float t) {
    if (t >= 1.0f || times_ <= 0) return target_->set_visible(original_);
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    // Each slice begins with the flipped visibility: with 2 times a slice is 0.5, so t 0.1 flips
    // it and t 0.3 shows the original.
    target_->set_visible(m > slice / 2 ? original_ : !original_);
}

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>::adopt(new DelayTime(duration)); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>::adopt(new CallFunc(std::move(fn)));
}

float CallFunc::step(float dt) {
    if (done_) return dt;
    // Set before the call, so that a step made from inside fn does not call it again.
    done_ = true;
    if (fn_) {
        auto fn = fn_; // the call may destroy this action
        fn();
    }
    return dt;
}

Sequence::Sequence(std::vector<RefPtr<Action>> actions) : Action(0), actions_(std::move(actions)) {
    for (auto& a : actions_) duration_ += a->duration();
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    // Null entries go before construction, because the constructor and start dereference every
    // child.
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return RefPtr<Sequence>::adopt(new Sequence(std::move(actions)));
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    // Later children start only when reached, so they record the values their predecessors left on
    // the node.
    if (!actions_.empty()) actions_[0]->start(target);
}

// Two delays of 1 second given a dt of 1.5: the first returns 0.5, the second starts and uses it
// up, and 0 comes back. The reference held here keeps the sequence alive if a callback drops the
// last one outside.
float Sequence::step(float dt) {
    RefPtr<Action> keep(this);
    while (!done_) {
        if (current_ >= actions_.size()) {
            done_ = true;
            break;
        }
        Action* a = actions_[current_].get();
        dt = a->step(dt);
        if (done_) break; // stopped from inside a callback
        if (!a->done()) return 0;
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    return dt;
}

Spawn::Spawn(std::vector<RefPtr<Action>> actions) : Action(0), actions_(std::move(actions)) {
    for (auto& a : actions_) duration_ = std::max(duration_, a->duration());
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
    std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
    return RefPtr<Spawn>::adopt(new Spawn(std::move(actions)));
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& a : actions_) a->start(target);
}

float Spawn::step(float dt) {
    RefPtr<Action> keep(this);
    float left = dt;
    bool all = true;
    for (auto& a : actions_) {
        if (a->done()) continue;
        // The smallest leftover belongs to the child that ran longest: delays of 1 and 2 given 3
        // return 2 and 1, so 1 is left. A child still running returns 0.
        left = std::min(left, a->step(dt));
        all = all && a->done();
    }
    if (all) {
        done_ = true;
        return left;
    }
    return 0;
}

Repeat::Repeat(RefPtr<Action> action, int times) : Action(0), inner_(std::move(action)), times_(times) {
    // An endless repeat reports a duration of 0, so it adds nothing to the length of a composite
    // around it.
    duration_ = inner_ && times > 0 ? inner_->duration() * static_cast<float>(times) : 0;
}

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, int times) {
    return RefPtr<Repeat>::adopt(new Repeat(std::move(action), times));
}

void Repeat::start(Node* target) {
    Action::start(target);
    completed_ = 0;
    if (inner_) inner_->start(target);
}

float Repeat::step(float dt) {
    RefPtr<Action> keep(this);
    if (!inner_ || times_ == 0) {
        done_ = true;
        return dt;
    }
    // An inner action of no duration would spin for ever within one step.
    int guard = 0;
    while (!done_) {
        dt = inner_->step(dt);
        if (!inner_->done()) return 0;
        ++completed_;
        if (times_ > 0 && completed_ >= times_) {
            done_ = true;
            return dt;
        }
        inner_->start(target_);
        if (dt <= 0 || ++guard > 1000) return 0;
    }
    return dt;
}

void ActionManager::add(RefPtr<Action> action, Node* target) {
    action->start(target);
    entries_.push_back({WeakPtr<Node>(target), target, std::move(action)});
}

void ActionManager::remove(Action* action) {
    for (auto& e : entries_)
        if (e.action.get() == action) {
            // Only marked here, since a callback may call this while step walks entries_; step
            // erases the marked ones at its end.
            e.removed = true;
            e.action->stop();
        }
}

void ActionManager::remove_all_for(Node* target) {
    for (auto& e : entries_)
        if (e.key == target) {
            e.removed = true;
            e.action->stop();
        }
}

size_t ActionManager::count_for(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // key is only compared, and a new node may get the address of a dead one, so alive() keeps
        // the dead node's entries out of the count.
        return e.key == target && !e.removed && e.target.alive();
    }));
}

void ActionManager::step(float dt, const Node* within) {
    size_t n = entries_.size(); // actions added during this step start on the next one
    // Index access, because a callback that adds an action can reallocate the vector.
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].removed) continue;
        Node* raw = entries_[i].target.get();
        if (!raw) {
            entries_[i].removed = true;
            continue;
        }
        if (!raw->running() || (within && !raw->is_within(within))) continue;
        // A callback may remove the node or its action; these two references hold both until the
        // step is over.
        RefPtr<Node> keep(raw);
        RefPtr<Action> action = entries_[i].action;
        action->step(dt);
        if (action->done()) entries_[i].removed = true;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool ActionManager::active() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        const Node* raw = e.target.get();
        return !e.removed && raw && raw->running();
    });
}

void ActionManager::clear() { entries_.clear(); }

} // namespace engine
