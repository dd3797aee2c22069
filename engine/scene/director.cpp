/*
 * Drives the whole program from one thread: `advance` runs fixed-length steps until it has caught
 * up with the clock, draws when something is dirty, and returns how long the host may sleep. A
 * step handles input, then posted calls, timers and actions, then a running transition, and puts a
 * requested scene in place at its end. While the scene is held, the overlay and the host's posts
 * go on and the rest waits. Drawing first records the node tree and compares it with the last
 * recording, so that often only the changed parts are painted. The two post queues are shared with
 * other threads under `post_mutex_`.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {
// Set by the Director's constructor, so the first call of `Director::instance()` has to come from
// the engine thread; otherwise `on_engine_thread` answers for the wrong one.
std::thread::id g_engine_thread;

double elapsed_ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}
} // namespace

Clock::Clock() : origin_(std::chrono::steady_clock::now()) {}

double Clock::now_ms() const {
    if (manual_) return manual_ms_;
    return base_ms_ + elapsed_ms(origin_) * speed_;
}

// Time so far is folded into `base_ms_` before the origin and the factor change, so the clock
// never jumps. After 100 ms at speed 1, `set_speed(3)` makes the base 100, and 10 real ms later
// the clock reads 130. A factor of zero or less is refused; `wait_ms` divides by the speed.
void Clock::set_speed(double factor) {
    if (factor <= 0) return;
    base_ms_ = now_ms();
    origin_ = std::chrono::steady_clock::now();
    speed_ = factor;
}

void Clock::set_manual(double ms) {
    manual_ = true;
    manual_ms_ = ms;
}

void Clock::advance(double ms) {
    if (manual_) manual_ms_ += ms;
}

// Null when `init` fails, which `run_with_scene` and `replace_scene` log and turn away.
RefPtr<Scene> Scene::create() {
    auto s = RefPtr<Scene>::adopt(new Scene);
    return s->init() ? s : nullptr;
}

bool Scene::init() {
    set_content_size(Director::instance().visible_size());
    return true;
}

Director& Director::instance() {
    static Director* d = new Director; // lives until the process ends: worker threads may still post to it
    return *d;
}

// Runs while the static in `instance()` is still being initialised, so nothing built here may call
// `Director::instance()` from its constructor. The texture cache only stores a lambda that calls
// it later.
Director::Director() {
    g_engine_thread = std::this_thread::get_id();
    textures_ = std::make_unique<TextureCache>();
    audio_ = std::make_unique<SilentAudio>();
}

bool Director::on_engine_thread() const { return std::this_thread::get_id() == g_engine_thread; }

TextureCache& Director::textures() { return *textures_; }
Audio& Director::audio() { return *audio_; }

void Director::set_renderer(std::unique_ptr<Renderer> renderer) {
    // The cache lets go of its textures while the renderer that made their handles still exists.
    // This also blocks until the workers decoding ahead have finished.
    textures_->clear();
    renderer_ = std::move(renderer);
    invalidate_all();
}

void Director::set_audio(std::unique_ptr<Audio> audio) {
    // Null means silence, so `audio()` has an object to return at all times.
    std::unique_ptr<Audio> next = audio ? std::move(audio) : std::make_unique<SilentAudio>();
    if (audio_) audio_->hand_over_to(*next);
    audio_ = std::move(next);
}

void Director::set_view(std::unique_ptr<View> view) {
    view_ = std::move(view);
    invalidate_all();
}

Size Director::visible_size() const { return view_ ? view_->visible_size() : Size{1920, 1080}; }

void Director::run_with_scene(RefPtr<Scene> scene) {
    if (running_) return replace_scene(std::move(scene));
    if (!scene) {
        log("Director::run_with_scene: the scene is null; did its init fail?");
        return;
    }
    running_ = std::move(scene);
    running_->on_enter();
    running_->on_enter_transition_did_finish();
    invalidate_all();
}

// Swapped at once, unlike a scene, and untouched by scene changes: `apply_pending_scene` leaves
// the overlay as it is.
void Director::set_overlay(RefPtr<Node> overlay) {
    if (overlay_) overlay_->on_exit();
    overlay_ = std::move(overlay);
    if (overlay_) {
        overlay_->on_enter();
        overlay_->on_enter_transition_did_finish();
    }
    mark_dirty();
}

void Director::replace_scene(RefPtr<Scene> scene, Transition transition) {
    if (!scene) {
        log("Director::replace_scene: the scene is null; did its init fail?");
        return;
    }
    // Only noted here and applied at the end of a step, so a handler can ask for a new scene
    // without its own being taken down around it. Asking twice before then keeps the last request;
    // the earlier scene never enters.
    pending_ = std::move(scene);
    pending_transition_ = transition;
    has_pending_ = true;
}

void Director::apply_pending_scene() {
    if (!has_pending_) return;
    // Cleared before the new scene enters: if its `on_enter` asks for yet another scene, that
    // request survives and is applied a step later.
    has_pending_ = false;
    if (renderer_) renderer_->release_caches(); // the old scene's scaled copies are not needed to slide it away
    RefPtr<Scene> next = std::move(pending_);
    // A change during a transition ends the transition first, so the scene about to leave still
    // gets its final position and its `on_enter_transition_did_finish`.
    if (outgoing_) finish_transition();
    RefPtr<Scene> old = std::move(running_);
    // A touch under way is dropped here; its later moves and its end reach nobody until a new
    // touch begins.
    touch_owner_ = nullptr;
    // The old scene exits before the new one enters, even when a transition goes on drawing it as
    // `outgoing_`.
    if (old) old->on_exit();
    running_ = next;
    // A scene builds its panels as it enters: that time is the last scene's building time of the statistics.
    auto enter = [this] {
        auto t0 = std::chrono::steady_clock::now();
        running_->on_enter();
        scene_build_ms_ = elapsed_ms(t0);
    };
    transition_ = pending_transition_;
    if (transition_.kind != TransitionKind::None && transition_.duration > 0 && old) {
        outgoing_ = old;
        transition_elapsed_ = 0;
        enter();
        // Puts the new scene at its starting place (t = 0) before a frame can show it at its final
        // one.
        update_transition();
    } else {
        old.reset();
        enter();
        running_->on_enter_transition_did_finish();
        // Comes after the new scene has entered, so that pictures both scenes use are already held
        // again. Released earlier, they would leave the cache and be decoded a second time.
        release_what_no_scene_shows();
    }
    invalidate_all();
}

void Director::release_what_no_scene_shows() {
    textures_->remove_unused();
    if (renderer_) renderer_->release_caches();
}

void Director::update_transition() {
    if (!outgoing_) return;
    // Runs from 0 to 1 and is capped there, which keeps the fade within 255. With a duration of
    // 0.5 s, 250 ms elapsed and a width of 1920, t is 0.5: a slide from the right stands at x =
    // 960, a fade at opacity 127.
    float t = std::min(1.0, transition_elapsed_ / (transition_.duration * 1000.0));
    float w = visible_size().width;
    switch (transition_.kind) {
        case TransitionKind::SlideFromRight:
            running_->set_position(w * (1 - t), 0);
            break;
        case TransitionKind::SlideFromLeft:
            running_->set_position(-w * (1 - t), 0);
            break;
        case TransitionKind::Fade:
            running_->set_opacity(static_cast<uint8_t>(255 * t));
            break;
        case TransitionKind::None:
            break;
    }
    if (t >= 1) finish_transition();
}

void Director::finish_transition() {
    if (!outgoing_) return;
    // The old scene goes first, so that the pictures only it held count as unused in the release
    // that follows.
    outgoing_.reset();
    release_what_no_scene_shows();
    running_->set_position(0, 0);
    running_->set_opacity(255);
    running_->on_enter_transition_did_finish();
    invalidate_all();
}

// May be called from any thread. `wake_` runs on the posting thread, outside the lock.
void Director::post(std::function<void()> fn) {
    {
        std::lock_guard lock(post_mutex_);
        posted_.push_back(std::move(fn));
    }
    posted_cv_.notify_one();
    if (wake_) wake_();
}

void Director::wait_for_post(double ms) {
    std::unique_lock lock(post_mutex_);
    // The condition is checked before sleeping as well, so a call posted just before the wait is
    // not missed. While the scene is held, its own posts do not end the wait.
    posted_cv_.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] {
        return (!held_ && !posted_.empty()) || !host_posted_.empty();
    });
}

void Director::post_host(std::function<void()> fn) {
    {
        std::lock_guard lock(post_mutex_);
        host_posted_.push_back(std::move(fn));
    }
    posted_cv_.notify_one();
    if (wake_) wake_();
}

void Director::run_posted() {
    std::unique_lock lock(post_mutex_);
    if ((held_ || posted_.empty()) && host_posted_.empty()) return; // most steps: nothing to run, nothing to allocate
    std::deque<std::function<void()>> batch, host;
    // The queues are emptied in one go and run without the lock, so a call may post again. What it
    // posts runs in the next step, which keeps a call that reposts itself from looping here
    // forever.
    if (!held_) batch.swap(posted_);
    host.swap(host_posted_);
    lock.unlock();
    while (!batch.empty()) {
        if (held_) { // one of them held the scene: the rest wait, still first in line
            std::lock_guard lock(post_mutex_);
            // Order is kept: with A, B and C queued, if A holds the scene and posts D, the queue
            // becomes B, C, D.
            posted_.insert(
                posted_.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
            break;
        }
        std::function<void()> fn = std::move(batch.front());
        batch.pop_front();
        fn();
    }
    for (auto& fn : host) fn();
}

void Director::hold_scene(bool held) {
    if (held_ == held) return;
    held_ = held;
    log(held ? "the scene is held" : "the scene runs again");
    mark_dirty();
}

bool Director::runs_while_held(const Node* node) const {
    return !held_ || (node && overlay_ && node->is_within(overlay_.get()));
}

void Director::queue_input(InputEvent event) { input_.push_back(std::move(event)); }

void Director::set_text_focus(Widget* field) {
    Widget* old = text_focus_.get();
    bool had = old != nullptr;
    text_focus_ = WeakPtr<Widget>(field);
    if (old && old != field) old->text_focus_lost();
    bool has = field != nullptr;
    // Told only when focus appears or disappears; moving from one field straight to another does
    // not switch text input off and on.
    if (had != has && text_input_switch) text_input_switch(has);
}

void Director::add_back_key_listener(Node* owner, std::function<bool()> fn) {
    // The bare pointer beside the weak one is only compared, in `remove_back_key_listeners`, and
    // never followed.
    back_listeners_.push_back({WeakPtr<Node>(owner), owner, std::move(fn)});
}

void Director::remove_back_key_listeners(Node* owner) {
    std::erase_if(back_listeners_, [&](const BackListener& l) { return l.key == owner; });
}

void Director::dispatch_input(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Resize:
            if (view_) view_->set_frame_size({e.point.x, e.point.y});
            invalidate_all();
            return;
        case InputEvent::Kind::BackKey: {
            std::erase_if(back_listeners_, [](const BackListener& l) { return !l.owner.alive(); });
            // A copy, because a listener may add or remove listeners as it runs. The newest is
            // asked first, and the first to return true uses up the key press.
            auto snapshot = back_listeners_;
            for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
                Node* owner = it->owner.get();
                if (!owner || !owner->running() || !runs_while_held(owner)) continue;
                RefPtr<Node> keep(owner);
                if (it->fn()) break;
            }
            return;
        }
        case InputEvent::Kind::TextInput:
        case InputEvent::Kind::Erase:
        case InputEvent::Kind::Enter:
            if (Widget* f = text_focus_.get(); f && runs_while_held(f)) {
                RefPtr<Node> keep(f);
                if (e.kind == InputEvent::Kind::TextInput)
                    f->text_insert(e.text);
                else if (e.kind == InputEvent::Kind::Erase)
                    f->text_erase();
                else
                    f->text_enter();
            }
            return;
        default:
            // Touches are ignored during a transition, except while the scene is held: then only
            // the overlay can take them.
            if (!view_ || (outgoing_ && !held_)) return;
            dispatch_touch(e, view_->to_design(e.point));
    }
}

void Director::dispatch_touch(const InputEvent& e, Vec2 p) {
    using K = InputEvent::Kind;
    if (e.kind == K::TouchBegan) {
        touch_owner_ = nullptr;
        if (!running_) return;
        Widget* hit = nullptr;
        // Topmost first: the last node in drawing order that takes the touch.
        auto consider = [&](Node* n) {
            auto* w = dynamic_cast<Widget*>(n);
            if (w && w->touch_enabled() && w->enabled() && w->visible_in_tree() && w->hit_test(p)) hit = w;
        };
        if (!held_) for_each_in_drawing_order(running_.get(), consider);
        // Walked after the scene, so an overlay widget that takes the touch replaces a hit found
        // below it.
        if (overlay_) for_each_in_drawing_order(overlay_.get(), consider);
        if (!hit) {
            if (text_focus_.alive()) set_text_focus(nullptr);
            return;
        }
        touch_owner_ = WeakPtr<Widget>(hit);
        touch_began_at_ = p;
        touch_settled_ = false;
        RefPtr<Node> keep(hit);
        hit->touch_began(p);
        return;
    }
    Widget* owner = touch_owner_.get();
    if (!owner) return;
    if (!runs_while_held(owner)) { // a touch of the scene that began before the hold ends with it, unheard
        touch_owner_ = nullptr;
        return;
    }
    RefPtr<Node> keep(owner);
    if (e.kind == K::TouchMoved) {
        if (!touch_settled_ && hand_drag_to_scroller(owner, p)) return;
        owner->touch_moved(p);
    } else if (e.kind == K::TouchEnded) {
        // Cleared before the handler runs, so whatever the handler does, this touch is already
        // over.
        touch_owner_ = nullptr;
        owner->touch_ended(p);
    } else {
        touch_owner_ = nullptr;
        owner->touch_cancelled();
    }
}

// The innermost scroller whose axis the drag follows takes the touch over: it is pressed where the finger first
// came down, so that the content follows the finger from there.
bool Director::hand_drag_to_scroller(Widget* owner, Vec2 p) {
    Vec2 d = p - touch_began_at_;
    float dx = std::abs(d.x), dy = std::abs(d.y);
    // Past the slop, the larger component decides: a drag of (30, 40) is vertical. An exact
    // diagonal suits both axes, and then the owner, or else the nearest parent, wins.
    auto follows = [&](const Widget* w) {
        switch (w->drag_axis()) {
            case Widget::DragAxis::Vertical:
                return dy > kDragSlop && dy >= dx;
            case Widget::DragAxis::Horizontal:
                return dx > kDragSlop && dx >= dy;
            case Widget::DragAxis::None:
                break;
        }
        return false;
    };
    // The owner scrolls this way itself and keeps the touch; once settled, later moves skip the
    // search. When nobody follows the drag, the touch stays unsettled and the next move is tested
    // again.
    if (follows(owner)) {
        touch_settled_ = true;
        return false;
    }
    for (Node* n = owner->parent(); n; n = n->parent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (!w || !w->touch_enabled() || !w->enabled() || !follows(w)) continue;
        touch_settled_ = true;
        RefPtr<Node> keep(w);
        touch_owner_ = nullptr;
        owner->touch_cancelled();
        if (!w->running()) return true; // the cancelled widget's handler took the scroller away
        touch_owner_ = WeakPtr<Widget>(w);
        w->touch_began(touch_began_at_);
        // The scroller's `touch_began` may have changed the owner, so the move is delivered only
        // if the touch is still its own.
        if (touch_owner_.get() == w) w->touch_moved(p);
        return true;
    }
    return false;
}

void Director::step() {
    auto t0 = std::chrono::steady_clock::now();
    float dt = static_cast<float>(kStepMs / 1000.0);
    while (!input_.empty()) {
        InputEvent e = std::move(input_.front());
        input_.pop_front();
        dispatch_input(e);
    }
    run_posted();
    if (!held_) {
        scheduler_.step(dt);
        actions_.step(dt);
    } else if (overlay_) {
        scheduler_.step(dt, overlay_.get());
        actions_.step(dt, overlay_.get());
    }
    if (outgoing_ && !held_) {
        transition_elapsed_ += kStepMs;
        update_transition();
    }
    // Last in the step, so timers and actions never run against a scene that is half replaced.
    // While held, the request waits.
    if (!held_) apply_pending_scene();
    stats_.step_ms_total += elapsed_ms(t0);
    ++stats_.steps;
}

double Director::advance() {
    double now = clock_.now_ms();
    if (next_step_ms_ < 0) next_step_ms_ = now;
    int guard = 0;
    while (now >= next_step_ms_ && !ended_) {
        step();
        // Counted from the due time, not from now, so late calls lose no steps. If a step were 10
        // ms, with the next due at 10 and now at 35, steps run for 10, 20 and 30, and the next is
        // due at 40.
        next_step_ms_ += kStepMs;
        if (++guard > 50) { // far behind (a debugger, a stall): skip ahead instead of racing
            next_step_ms_ = now + kStepMs;
            break;
        }
    }
    // A frame may come up to half a millisecond early; `wait_ms` aims for the same point, so the
    // wake-up it asks for passes this test.
    if ((drawing_ || held_) && dirty_ && now - last_draw_ms_ >= frame_interval_ms_ - 0.5) {
        draw();
        last_draw_ms_ = now;
    }
    return wait_ms();
}

double Director::wait_ms() {
    if (ended_) return 0;
    const double now = clock_.now_ms();
    const double next_step = next_step_ms_ < 0 ? now : next_step_ms_;
    bool posted;
    {
        std::lock_guard lock(post_mutex_);
        // While the scene is held only the host's posts run; the scene's wait until it is let go.
        posted = (!held_ && !posted_.empty()) || !host_posted_.empty();
    }
    double wake = now + kRestWaitMs;
    if (!input_.empty() || posted || (!held_ && (has_pending_ || outgoing_))) {
        wake = next_step;
    } else {
        const bool frame_soon = (drawing_ || held_) && dirty_ && renderer_ && view_;
        const bool frame_cadence = frame_soon || actions_.active();
        if (frame_cadence) {
            // The next frame slot: one frame interval after the last frame, or on that cadence since.
            double slot = last_draw_ms_ + frame_interval_ms_;
            // Finds the next slot on the old cadence. Last frame at 100, interval 20, now 147: 27
            // ms past the missed slot at 120 leaves 7, so the slot is 160.
            if (slot < now && !frame_soon) slot = now + frame_interval_ms_ - std::fmod(now - slot, frame_interval_ms_);
            wake = std::min(wake, std::max(next_step, slot - 0.5));
        }
        const Scheduler::Outlook timers = scheduler_.outlook(static_cast<float>(kStepMs / 1000.0) * 1.001f);
        // On the frames' cadence a timer that fires before the next frame runs with that frame's steps, on its
        // own step all the same: nothing it does is seen sooner.
        if (timers.seconds_to_due >= 0 && !frame_cadence) {
            // A timer fires on the step in which its time has elapsed: the n-th step from the next one.
            const double steps = std::ceil(timers.seconds_to_due * 1000.0 / kStepMs - 1e-3);
            // If a step were 10 ms, a timer due in 25 ms would fire on the third step, so the wake
            // is two steps after the next one. The small subtraction above keeps a rounding error
            // from adding a step.
            wake = std::min(wake, next_step + std::max(0.0, steps - 1) * kStepMs);
        }
        wake = std::max(wake, next_step);
    }
    // Clock time is turned into real time: at speed 2, 10 clock ms pass in 5. The clock is read
    // again because working this out took time too.
    return std::max(0.0, (wake - clock_.now_ms()) / clock_.speed());
}

void Director::start_animation() {
    drawing_ = true;
    invalidate_all();
}

// Back to front. The recording and the painting share this walk, so the order of the marks is the
// order of drawing, on which `draw_part` relies when it splits them by index.
void Director::draw_scene_tree(Renderer& r) {
    Affine identity;
    if (outgoing_) outgoing_->visit(r, identity, 1.0f);
    if (running_) running_->visit(r, identity, 1.0f);
    if (overlay_) overlay_->visit(r, identity, 1.0f);
}

void Director::draw(bool force) {
    if (!renderer_ || !view_) return;
    if (!dirty_ && !force) return;
    auto t0 = std::chrono::steady_clock::now();
    Vec2 o = view_->offset();
    const float mapping[4] = {view_->scale(), o.x, o.y, view_->visible_size().height};
    renderer_->set_view_mapping(mapping[0], mapping[1], mapping[2], mapping[3]);
    Size out = renderer_->output_size();
    PixelRect screen{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)};
    const uint64_t recording = ++recordings_;
    FrameRecorder recorder(*renderer_, screen, last_marks_.size(), recording);
    // Replaying needs the same screen and mapping, since the last marks' boxes are in that frame's
    // pixels.
    if (!record_all_ && !repaint_all_ && screen == last_screen_ && std::equal(mapping, mapping + 4, last_mapping_))
        recorder.replay_from(last_marks_, recording - 1);
    record_all_ = false;
    std::copy(mapping, mapping + 4, last_mapping_);
    draw_scene_tree(recorder);
    textures_->decode(recorder.deferred()); // the pictures shown for the first time, decoded together
    std::vector<NodeMark> marks = recorder.take_marks();
    // Starts as a full repaint; only a frame that can be compared with one the renderer still
    // keeps narrows it.
    FrameDamage damage{true, screen};
    std::vector<size_t> old_at;
    if (!force && !repaint_all_ && !recorder.unsure() && screen == last_screen_ && renderer_->keeps_frame()) {
        old_at = match_marks(last_marks_, marks);
        damage = compare_frames(last_marks_, marks, old_at);
    }
    damage.area = damage.area.intersected(screen);
    const bool partial =
        !damage.everything && damage.area.area() <= kPartialFrameMaxShare * static_cast<double>(screen.area());
    UnchangedUnder under;
    std::vector<PixelRect> parts;
    if (partial && !damage.area.empty()) {
        under = unchanged_under(last_marks_, marks, old_at, damage.area);
        parts = visible_parts(last_marks_, marks, old_at, damage.area, kMostVisibleParts);
    }
    // Stored before the early return below, so that the next frame compares with this recording
    // even if nothing gets painted.
    dirty_ = false;
    repaint_all_ = false;
    last_screen_ = screen;
    last_marks_ = std::move(marks);
    // Nothing on screen changed, or only what stays hidden: the window keeps its frame.
    if (!damage.everything && (damage.area.empty() || (partial && parts.empty()))) return;
    if (!partial) {
        renderer_->begin_frame({0, 0, 0, 255});
        draw_scene_tree(*renderer_);
        last_under_key_ = 0;
    } else {
        draw_partial(parts, under);
    }
    renderer_->end_frame();
    stats_.draw_ms_total += elapsed_ms(t0);
    ++stats_.frames;
    if (renderer_->presents()) ++stats_.presents;
    if (first_frame_ms_ < 0) first_frame_ms_ = clock_.now_ms() - process_start_ms;
}

// Only nodes that cover the area draw; the rest of the window keeps the last frame's pixels.
void Director::draw_partial(const std::vector<PixelRect>& parts, const UnchangedUnder& under) {
    // The layers under a change are kept in stages. The first partial frame with a given key
    // paints its parts, a second in a row paints the whole region and keeps the lower layers, and
    // later ones restore those pixels instead of drawing them. Key 0 means there is nothing to
    // keep.
    const bool restore = under.key != 0 && under.key == kept_under_key_;
    // The same layers under the same region twice running: this frame repaints the whole region and keeps them.
    const bool keep = !restore && under.key != 0 && under.key == last_under_key_ && under.split < last_marks_.size() &&
                      under.region.area() <= kPartialFrameMaxShare * static_cast<double>(last_screen_.area());
    last_under_key_ = under.key;
    if (keep) {
        // The kept pixels are those of the whole region, hidden or not: a later frame may show any part of them.
        draw_part(under.region, under, false, true);
        return;
    }
    bool restored = false;
    // `draw_part` stands first in the `||`: the other way round, the parts after the first
    // restored one would not be painted.
    for (const PixelRect& part : parts) restored = draw_part(part, under, restore, false) || restored;
    if (restored) ++stats_.kept_areas_restored;
}

bool Director::draw_part(PixelRect area, const UnchangedUnder& under, bool restore, bool keep) {
    // Node -> drawn under the change, and the nodes that draw here with those they hang from (no other subtree
    // needs a visit): sorted, in buffers kept from frame to frame.
    std::vector<std::pair<const void*, bool>>& lower = part_nodes_;
    std::vector<const void*>& on_path = part_path_;
    lower.clear();
    on_path.clear();
    bool any_lower = false, any_upper = false;
    for (size_t i = 0; i < last_marks_.size(); ++i) {
        if (!last_marks_[i].box.intersects(area)) continue;
        lower.emplace_back(last_marks_[i].node, i < under.split);
        (i < under.split ? any_lower : any_upper) = true;
        // Parents are listed too, since the walk reaches a node only through them.
        for (const Node* n = static_cast<const Node*>(last_marks_[i].node); n; n = n->parent()) on_path.push_back(n);
    }
    std::sort(lower.begin(), lower.end());
    std::sort(on_path.begin(), on_path.end());
    on_path.erase(std::unique(on_path.begin(), on_path.end()), on_path.end());
    auto draw_those = [&](bool below) {
        renderer_->set_node_filter([&lower, below](const void* node) {
            // False sorts before true, so the search lands on the node's first entry whichever
            // flag it carries.
            auto it = std::lower_bound(lower.begin(), lower.end(), std::pair<const void*, bool>{node, false});
            return it != lower.end() && it->first == node && it->second == below;
        });
        renderer_->set_subtree_filter(
            [&on_path](const void* node) { return std::binary_search(on_path.begin(), on_path.end(), node); });
        draw_scene_tree(*renderer_);
        // Left in place, the filters would hide nodes from the next full frame.
        renderer_->set_node_filter(nullptr);
        renderer_->set_subtree_filter(nullptr);
    };
    renderer_->begin_partial_frame({0, 0, 0, 255}, area);
    const bool restored = restore && renderer_->restore_area(area);
    if (!restored) {
        if (any_lower) draw_those(true);
        // Must come between the two passes, while the area holds only the lower layers. If the
        // renderer cannot keep it, the key becomes 0 and no later frame tries to restore it.
        if (keep) kept_under_key_ = renderer_->keep_area(area) ? under.key : 0;
    }
    if (any_upper) draw_those(false);
    return restored;
}

void Director::report_missing_asset(const std::string& path) {
    // Logged once per path until `reset` empties the set.
    if (missing_.insert(path).second) log("missing asset: %s", path.c_str());
}

FrameStats Director::take_stats() {
    FrameStats s = stats_;
    stats_ = {};
    return s;
}

void Director::reset() {
    if (running_) running_->on_exit();
    // Gets no `on_exit` here: it had its own when it was replaced.
    if (outgoing_) outgoing_.reset();
    running_.reset();
    pending_.reset();
    if (overlay_) overlay_->on_exit();
    overlay_.reset();
    has_pending_ = false;
    scheduler_.clear();
    actions_.clear();
    input_.clear();
    back_listeners_.clear();
    touch_owner_ = nullptr;
    text_focus_ = nullptr;
    {
        std::lock_guard lock(post_mutex_);
        posted_.clear();
        host_posted_.clear();
    }
    missing_.clear();
    // Negative means no step has been timed yet; the next `advance` starts from its own now.
    next_step_ms_ = -1;
    last_draw_ms_ = -1e9; // a test's clock may start again from 0
    ended_ = false;
    drawing_ = true;
    held_ = false;
    invalidate_all();
    // The marks hold bare node addresses, which mean nothing once the scenes are gone.
    last_marks_.clear();
}

} // namespace engine
