/*
 * Keeps the timers of all nodes in one vector and finds a timer by its node and key together. A
 * step adds the passed time to the timers of running nodes and calls those that are due.
 * Unscheduling only flags a timer; the step erases flagged ones after its loop, so indices hold
 * while callbacks run.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    // A new node can get the address of a dead one, whose timer would match here without the alive
    // check.
    for (auto& t : timers_)
        if (!t.removed && t.key_target == target && t.key == key && t.target.alive()) return &t;
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval,
                         int repeat, float delay) {
    if (!target) return;
    if (Timer* t = find(target, key)) {
        t->fn = std::move(fn);
        t->interval = interval;
        t->repeat = repeat;
        return;
    }
    timers_.push_back(Timer{WeakPtr<Node>(target), target, key, std::move(fn), interval, 0, delay, repeat});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->removed = true;
}

void Scheduler::unschedule_all(Node* target) {
    for (auto& t : timers_)
        if (t.key_target == target) t.removed = true;
}

bool Scheduler::is_scheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.removed && t.key_target == target && t.key == key && t.target.alive();
    });
}

Scheduler::Outlook Scheduler::outlook(float poll) const {
    Outlook out;
    for (const Timer& t : timers_) {
        if (t.removed) continue;
        const Node* raw = t.target.get();
        if (!raw || !raw->running()) continue;
        // The delay counts only before the first firing. With interval 0 and delay 5 a timer sets
        // the time to due until its remaining wait falls to poll, then counts as polling.
        const float due = (t.fired == 0 ? t.delay + t.interval : t.interval) - t.elapsed;
        if (t.interval <= poll && due <= poll) {
            out.polling = true;
        } else if (out.seconds_to_due < 0 || due < out.seconds_to_due) {
            out.seconds_to_due = std::max(0.0f, due);
        }
    }
    return out;
}

void Scheduler::step(float dt, const Node* within) {
    size_t n = timers_.size(); // timers made during this step start on the next one
    for (size_t i = 0; i < n; ++i) {
        Timer& t = timers_[i];
        if (t.removed) continue;
        Node* raw = t.target.get();
        if (!raw) {
            t.removed = true;
            continue;
        }
        if (!raw->running() || (within && !raw->is_within(within))) continue;
        t.elapsed += dt;
        float due = t.fired == 0 ? t.delay + t.interval : t.interval;
        if (t.elapsed + 1e-6f < due) continue;
        float passed = t.elapsed;
        t.elapsed -= due; // keeps the phase
        // With interval 1 and no delay, firing at 1.1 carries 0.1 over; firing at 2.5 leaves 1.5,
        // which is reset to 0, so missed firings are not made up.
        if (t.elapsed < 0 || t.interval <= 0 || t.elapsed >= t.interval) t.elapsed = 0;
        ++t.fired;
        // With repeat 2 the third call is the last, as fired is then 3.
        bool last = t.repeat >= 0 && t.fired > t.repeat;
        if (last) t.removed = true;
        // Holds the node through its own callback. The timer t is not touched after the call,
        // since scheduling there can reallocate timers_.
        RefPtr<Node> keep(raw);
        auto fn = t.fn; // the call may reschedule or unschedule this timer
        fn(passed);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

} // namespace engine
