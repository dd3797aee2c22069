#pragma once
// The base of every UI widget: touch handling and the three callbacks a layout binds by name.
//
// Only touch-enabled widgets take touches, and the topmost one under the finger swallows the touch, unless a
// scrolling widget around it takes a drag over (see `drag_axis`). A widget may be removed, or destroyed, inside its
// own callbacks.
#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {

enum class TouchEventType { Began, Moved, Ended, Canceled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    using EventCallback = std::function<void(Ref* sender, int event)>;

    static RefPtr<Widget> create();

    bool touch_enabled() const { return touch_enabled_; }
    void set_touch_enabled(bool on) { touch_enabled_ = on; }
    bool enabled() const { return enabled_; }
    virtual void set_enabled(bool on);
    bool highlighted() const { return highlighted_; }
    /// Whether a pressed widget keeps or gives up the press when the finger leaves it.
    bool swallows() const { return true; }
    /// The axis a widget scrolls along. A touch-enabled scrolling widget takes over a touch that began on a widget
    /// inside it once the finger has moved farther than Director::kDragSlop along its axis (and not more across);
    /// the inner widget's press is then cancelled.
    enum class DragAxis { None, Vertical, Horizontal };
    virtual DragAxis drag_axis() const { return DragAxis::None; }

    void set_touch_callback(TouchCallback cb) { touch_cb_ = std::move(cb); }
    void set_click_callback(ClickCallback cb) { click_cb_ = std::move(cb); }
    void set_event_callback(EventCallback cb) { event_cb_ = std::move(cb); }
    bool has_click_callback() const { return static_cast<bool>(click_cb_); }

    /// The handler names the layout gave; `handler_name` is the first of them (the drive protocol's tree).
    struct HandlerNames {
        std::string click, touch, event;
    };
    const HandlerNames& handler_names() const { return handler_names_; }
    void set_handler_names(HandlerNames names) { handler_names_ = std::move(names); }
    const std::string& handler_name() const {
        return !handler_names_.click.empty()   ? handler_names_.click
               : !handler_names_.touch.empty() ? handler_names_.touch
                                               : handler_names_.event;
    }

    /// True when the world point lies inside the widget's box and inside every clipping ancestor.
    virtual bool hit_test(Vec2 world) const;

    // Called by the director's touch dispatch (world coordinates, design units).
    virtual void touch_began(Vec2 world);
    virtual void touch_moved(Vec2 world);
    virtual void touch_ended(Vec2 world);
    virtual void touch_cancelled();
    Vec2 touch_began_position() const { return began_; }
    /// Where the finger was at the last move, and where it left (world coordinates).
    Vec2 touch_moved_position() const { return moved_; }
    Vec2 touch_ended_position() const { return ended_; }

    // Text input while this widget holds the text focus (text fields).
    virtual void text_insert(const std::string& /*utf8*/) {}
    virtual void text_erase() {}
    virtual void text_enter() {}
    virtual void text_focus_lost() {}

    /// The text a person reads on this widget (drive protocol); empty when none.
    virtual std::string display_text() const { return {}; }
    /// The picture path a person sees (drive protocol); empty when none.
    virtual std::string display_picture() const { return {}; }

protected:
    Widget();
    virtual void on_pressed_state_changed() {}
    void fire_touch(TouchEventType type);
    void fire_click();
    void fire_event(int event);

private:
    TouchCallback touch_cb_;
    ClickCallback click_cb_;
    EventCallback event_cb_;
    HandlerNames handler_names_;
    Vec2 began_;
    Vec2 moved_;
    Vec2 ended_;
    bool touch_enabled_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
};

/// The protocol through which the layout loader asks a panel for its handlers by name.
class WidgetCallbackHandler {
public:
    virtual ~WidgetCallbackHandler() = default;
    virtual Widget::TouchCallback on_locate_touch_callback(const std::string& name) = 0;
    virtual Widget::ClickCallback on_locate_click_callback(const std::string& name) = 0;
    virtual Widget::EventCallback on_locate_event_callback(const std::string& name) = 0;
};

} // namespace engine
