#pragma once
// The get-code button's countdown: "60S" at the press and one second less each second in place of the hidden
// button, which is back 59 s after the press. A failed reply ends it at its next tick.
#include <cstdint>

namespace engine {
class Node;
class Text;
} // namespace engine

class class_code_countdown {
public:
    static constexpr int32_t kSeconds = 60;

    void attach(engine::Node* button, engine::Text* tick) {
        button_ = button;
        tick_ = tick;
    }
    /// Hides the button and sets the counter; the owner then ticks once and every second.
    void start();
    /// Shows the counter, counts down, and at 0 or below brings the button back. False when it has ended.
    bool tick();
    void end_at_next_tick() { counter_ = 0; }
    int32_t counter() const { return counter_; }

private:
    engine::Node* button_ = nullptr;
    engine::Text* tick_ = nullptr;
    int32_t counter_ = 0;
};
