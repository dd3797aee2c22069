#pragma once
// The turn clock: an arrow toward the place whose turn it is and the seconds left. It counts down at most one
// second a frame, ticks at 3 s or less outside friend rooms, and at 0 hides itself and calls its requester back.
#include "Game207/widgets/clock_node_names.h"
#include "ui/panel.h"

namespace Game207 {

/// A member of the requester called when the clock runs out.
using ClockSelector = void (engine::Ref::*)();

class ClockNode final : public ui::Panel<ClockNode> {
public:
    static constexpr const char* kClassName = "ClockNode";
    static constexpr const ui::PanelNames& kNames = kClockNodeNames;
    static constexpr const char* kLayout = "GameScene/ClockNode.csb";
    static const ui::Handlers<ClockNode> kHandlers;

    static engine::RefPtr<ClockNode> CreateClockNode();

    /// Shows the clock with only the arrow of `place` and `seconds`; `target` and `callback` may be null.
    void SetClock(int place, int kind, int seconds, engine::Ref* target, ClockSelector callback);
    void KillClock();
    void update_timer(float dt);

    int kind() const { return kind_; }
    int seconds_left() const { return seconds_; }
    int place() const { return place_; }

    void on_enter() override;

private:
    friend class ui::Panel<ClockNode>;
    ClockNode() = default;
    bool init() override;
    void find_widgets();
    void show_seconds();

    engine::WeakPtr<engine::Ref> target_;
    ClockSelector callback_ = nullptr;
    int kind_ = -1;
    int seconds_ = 0;
    int place_ = -1;
    float accumulated_ = 0;
};

using ClockNodeReader = ui::Reader<ClockNode>;

} // namespace Game207
