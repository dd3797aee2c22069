#pragma once
// What both marquees share: a queue of coloured lines that run one at a time from just outside the right edge of
// a clipped strip to just past its left edge, every line at the same speed (the strip's width in 7 s).
#include <deque>
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class Node;
class ScrollView;
class Text;
} // namespace engine

namespace ui {

/// Seconds a line of width `text_width` takes through a window of width `window_width`: 7 + 7 × T / W.
float marquee_seconds(float text_width, float window_width);

class marquee_scroll {
public:
    /// Takes the strip's back, its clipped window and the text line (any may be missing), hides the text and
    /// fits the window's inner area to the window.
    void attach(engine::Node* back, engine::ScrollView* window, engine::Text* text);
    void add(const std::string& text, engine::Color3B colour);
    /// Starts the next line unless one is running or none waits; `finished` runs when a line has left.
    void tick(std::function<void()> finished);

    bool busy() const { return busy_; }
    size_t queued() const { return texts_.size(); }
    engine::Node* back() const { return back_; }
    engine::ScrollView* window() const { return window_; }

private:
    engine::Node* back_ = nullptr;
    engine::ScrollView* window_ = nullptr;
    engine::Text* text_ = nullptr;
    std::deque<std::string> texts_;
    std::deque<engine::Color3B> colours_;
    bool busy_ = false;
};

} // namespace ui
