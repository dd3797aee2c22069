#pragma once
// Timers of nodes. A timer fires on the step in which its interval has elapsed (interval 0: every step), pauses
// while its node is not running, and dies with its node. Scheduling a key that is already scheduled keeps one
// timer and its phase, and takes the new interval and function.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Node;

class Scheduler {
public:
    /// repeat < 0: for ever; repeat 0: once; else fires repeat + 1 times.
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn, float interval, int repeat,
                  float delay);
    void unschedule(Node* target, const std::string& key);
    void unschedule_all(Node* target);
    bool is_scheduled(const Node* target, const std::string& key) const;
    /// With `within`, only the timers of that node and its descendants run; the others keep their time.
    void step(float dt, const Node* within = nullptr);
    void clear() { timers_.clear(); }

    /// What the running timers ask of the next steps. Timers that fire at least every `poll` seconds are
    /// pollers: they look for work on each step and set no time of their own.
    struct Outlook {
        float seconds_to_due = -1; // until the first timer other than the pollers fires; negative: none
        bool polling = false;
    };
    Outlook outlook(float poll) const;

private:
    struct Timer {
        WeakPtr<Node> target;
        const Node* key_target;
        std::string key;
        std::function<void(float)> fn;
        float interval = 0, elapsed = 0, delay = 0;
        int repeat = -1, fired = 0;
        bool removed = false;
    };
    Timer* find(const Node* target, const std::string& key);
    std::vector<Timer> timers_;
};

} // namespace engine
