#pragma once
// The get-code button of the phone panels and its countdown: a press with a well-formed number sends the code
// request and hides the button; "60S" shows at once in its place and one second less each second, and the
// button is back 59 s after the press. A failed reply ends it at its next tick.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
class Text;
} // namespace engine
struct struct_reply_outcome;

class class_code_countdown {
public:
    static constexpr int32_t kSeconds = 60;

    /// `owner` runs the tick under `tick_key`; `button` and `tick` may be null.
    void attach(engine::Node* owner, const char* tick_key, engine::Node* button, engine::Text* tick) {
        owner_ = owner;
        tick_key_ = tick_key;
        button_ = button;
        tick_ = tick;
    }
    /// The get-code press: a number of other than exactly 11 ASCII digits is refused with its message and
    /// nothing is sent (false); otherwise `send` asks for the code and the countdown runs.
    bool request(const std::string& phone, const std::function<void(const std::string&)>& send);
    /// One second: shows the counter, counts down, and at 0 or below brings the button back and stops.
    void tick();
    /// A failed code or binding reply: shown, and the countdown ends at its next tick.
    void refused(const struct_reply_outcome& outcome);
    void end_at_next_tick() { counter_ = 0; }
    int32_t counter() const { return counter_; }

private:
    engine::Node* owner_ = nullptr;
    const char* tick_key_ = "code_tick";
    engine::Node* button_ = nullptr;
    engine::Text* tick_ = nullptr;
    int32_t counter_ = 0;
};
