#pragma once
// The engine's heart: runs the step loop and owns the running scene and the shared services.
//
// A step (10 ms of the clock) runs, in order: queued input, posted functions, timers, actions, then a pending
// scene change, which is complete before the next step's timers run. Drawing happens at most once a frame
// interval, and only when something on screen changed.
//
// Contract:
//  - Engine thread only, except `post`, which any thread may call; posted functions run in posting order.
//  - The old scene exits before the new one enters; "transition finished" fires at once without a transition.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/view.h"
#include "engine/render/frame_damage.h"
#include "engine/scene/input_event.h"
#include "engine/scene/notification_center.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Renderer;
class TextureCache;
class Audio;
class Widget;
class Clock;

/// Milliseconds of one clock, which tests may speed up or set by hand.
class Clock {
public:
    Clock();
    double now_ms() const;
    void set_speed(double factor);
    double speed() const { return speed_; }
    /// Stops the clock at `ms`; from then on only `advance` moves it.
    void set_manual(double ms);
    void advance(double ms);
    bool manual() const { return manual_; }

private:
    std::chrono::steady_clock::time_point origin_;
    double base_ms_ = 0, speed_ = 1, manual_ms_ = 0;
    bool manual_ = false;
};

struct FrameStats {
    double step_ms_total = 0, draw_ms_total = 0;
    long steps = 0, frames = 0;
    long presents = 0;            // frames that reached a screen
    long kept_areas_restored = 0; // partial frames that put back the kept pixels under their change
};

class Director {
public:
    static Director& instance();
    static constexpr double kStepMs = 10.0;
    /// How far (design units) a finger moves before a scrolling widget takes over a touch begun inside it.
    static constexpr float kDragSlop = 12.0f;

    // Services
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    NotificationCenter& notifications() { return notifications_; }
    FileUtils& files() { return files_; }
    TextureCache& textures();
    Audio& audio();
    Renderer* renderer() const { return renderer_.get(); }
    void set_renderer(std::unique_ptr<Renderer> renderer);
    void set_audio(std::unique_ptr<Audio> audio);
    View* view() const { return view_.get(); }
    void set_view(std::unique_ptr<View> view);
    Size visible_size() const;

    // Scenes
    void run_with_scene(RefPtr<Scene> scene);
    void replace_scene(RefPtr<Scene> scene, Transition transition = {});
    Scene* running_scene() const { return running_.get(); }
    /// A node drawn above every scene and touched before it (the host's own dialogs). It keeps running
    /// across scene changes.
    void set_overlay(RefPtr<Node> overlay);
    Node* overlay() const { return overlay_.get(); }
    bool in_transition() const { return static_cast<bool>(outgoing_); }

    // Loop
    /// Runs every step that is due by the clock and draws when a frame is due; returns how long (wall ms) the
    /// host may wait for input or a posted function before it calls again (see `wait_ms`).
    double advance();
    /// Wall ms until the next call of `advance` is needed. While input, posted work or a scene change waits: the
    /// next step. While actions run or the screen changed: the next frame, whose steps (and the timers due in them)
    /// then run together before it is drawn (nothing between two frames is seen). Otherwise the first timer that is due, or at most
    /// kRestWaitMs while only pollers (timers of every step) run: their steps run together then.
    double wait_ms();
    static constexpr double kRestWaitMs = 100.0;
    /// Called by `post`, from any thread, so that a host waiting for its window's events wakes up. Set it once,
    /// before other threads post.
    void set_wake(std::function<void()> wake) { wake_ = std::move(wake); }
    /// Waits up to `ms` wall milliseconds for a posted function (a host without window events).
    void wait_for_post(double ms);
    void step();
    /// Draws now when something changed (or `force`), whatever the frame interval. A frame repaints only the
    /// window pixels where what the nodes draw changed since the last frame, when the window keeps its pixels
    /// between frames; `force`, a new scene, a resize or a large change repaints the whole window.
    void draw(bool force = false);
    void set_frame_interval(double seconds) { frame_interval_ms_ = seconds * 1000.0; }
    double frame_interval() const { return frame_interval_ms_ / 1000.0; }
    void stop_animation() { drawing_ = false; }
    void start_animation();
    bool animating() const { return drawing_; }
    /// While the scene is held (another app covers it), the scenes stand still: their posted functions, timers,
    /// actions, transition and scene change wait, and input reaches the overlay alone. The overlay runs, and
    /// frames are drawn for it over the scene as it stood, even while the animation is stopped.
    void hold_scene(bool held);
    bool scene_held() const { return held_; }
    /// Something changed on screen, not told by which node: the next frame records every node's drawing afresh.
    void mark_dirty() {
        dirty_ = true;
        record_all_ = true;
    }
    /// A node changed and marked itself (Node::mark_dirty): the next frame is needed.
    void note_node_change() { dirty_ = true; }
    /// The next frame repaints the whole window (a new scene, a resize, the window's pixels lost).
    void invalidate_all() {
        dirty_ = true;
        repaint_all_ = true;
        record_all_ = true;
    }
    /// A frame that repaints more than this share of the window repaints all of it.
    static constexpr double kPartialFrameMaxShare = 0.5;
    // Rectangles a partial frame's area splits into around what hides it, at most.
    static constexpr size_t kMostVisibleParts = 4;
    bool dirty() const { return dirty_; }
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    // Threads
    void post(std::function<void()> fn);
    /// Like `post`, for the host's own work (its drive protocol): it runs while the scene is held too, after the
    /// step's other posted functions.
    void post_host(std::function<void()> fn);
    template <typename T>
    void post_to(T* target, std::function<void(T*)> fn) {
        post([w = WeakPtr<T>(target), fn = std::move(fn)] {
            if (T* t = w.get()) fn(t);
        });
    }
    bool on_engine_thread() const;

    // Input
    void queue_input(InputEvent event);
    void set_text_focus(Widget* field);
    Widget* text_focus() const { return text_focus_.get(); }
    /// Back-key listeners: called, newest first, while their owner is running; the first that returns true ends it.
    void add_back_key_listener(Node* owner, std::function<bool()> fn);
    void remove_back_key_listeners(Node* owner);
    /// Set by the host: starts or stops the platform's text input (IME).
    std::function<void(bool)> text_input_switch;

    // Missing assets are logged and counted, and draw nothing.
    void report_missing_asset(const std::string& path);
    const std::set<std::string>& missing_assets() const { return missing_; }

    FrameStats take_stats();
    double first_frame_ms() const { return first_frame_ms_; }
    double scene_build_ms() const { return scene_build_ms_; }
    void set_scene_build_ms(double ms) { scene_build_ms_ = ms; }
    double process_start_ms = 0; // wall time at process start, set by the host

    /// Drops every scene, timer and action (between tests, and at exit).
    void reset();

private:
    Director();
    void dispatch_input(const InputEvent& e);
    void dispatch_touch(const InputEvent& e, Vec2 design);
    bool hand_drag_to_scroller(Widget* owner, Vec2 design);
    void run_posted();
    /// Whether a node's input, timers and actions run now: always, or while held only within the overlay.
    bool runs_while_held(const Node* node) const;
    void apply_pending_scene();
    void finish_transition();
    void update_transition();
    void draw_scene_tree(Renderer& r);
    /// `parts`: the rectangles of the changed area that are not hidden under what stayed as it was.
    void draw_partial(const std::vector<PixelRect>& parts, const UnchangedUnder& under);
    /// Repaints one rectangle of a partial frame: `restore` puts back the kept layers under the change, `keep`
    /// keeps them. True when it put them back.
    bool draw_part(PixelRect area, const UnchangedUnder& under, bool restore, bool keep);
    /// After a scene change: pictures only the old scene showed, and the renderer's copies of them, go.
    void release_what_no_scene_shows();

    Clock clock_;
    Scheduler scheduler_;
    ActionManager actions_;
    NotificationCenter notifications_;
    FileUtils files_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<View> view_;

    RefPtr<Scene> running_, pending_, outgoing_;
    RefPtr<Node> overlay_;
    Transition pending_transition_, transition_;
    double transition_elapsed_ = 0;
    bool has_pending_ = false;

    double next_step_ms_ = -1, last_draw_ms_ = -1e9, frame_interval_ms_ = 25;
    bool dirty_ = true, drawing_ = true, ended_ = false, held_ = false;
    // What the last frame drew, node by node: the next frame repaints only where that changed.
    bool repaint_all_ = true;
    std::vector<NodeMark> last_marks_;
    PixelRect last_screen_;
    // Frame recordings are numbered; the next one may replay unchanged subtrees from the last one unless something
    // changed that no node told (or the view's mapping).
    uint64_t recordings_ = 0;
    bool record_all_ = true;
    float last_mapping_[4] = {0, 0, 0, 0};
    // A partial frame whose change lies over the same unchanged layers as the frame before keeps their pixels (a
    // marquee's strip under shades): the next such frames put them back instead of drawing those layers.
    uint64_t last_under_key_ = 0, kept_under_key_ = 0;
    std::vector<std::pair<const void*, bool>> part_nodes_;
    std::vector<const void*> part_path_;

    std::mutex post_mutex_;
    std::condition_variable posted_cv_;
    std::deque<std::function<void()>> posted_, host_posted_;
    std::function<void()> wake_;
    std::deque<InputEvent> input_;
    WeakPtr<Widget> touch_owner_;
    Vec2 touch_began_at_;
    bool touch_settled_ = false; // the owner keeps the touch to its end: no scroller takes it over
    WeakPtr<Widget> text_focus_;
    struct BackListener {
        WeakPtr<Node> owner;
        const Node* key;
        std::function<bool()> fn;
    };
    std::vector<BackListener> back_listeners_;
    std::set<std::string> missing_;
    FrameStats stats_;
    double first_frame_ms_ = -1, scene_build_ms_ = 0;
};

} // namespace engine
