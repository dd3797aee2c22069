#pragma once
// A seat's or the table centre's countdown. The label is the only store of the seconds left: each tick reads it,
// and a clock that runs out hides itself; one tagged kClockEventLeave then asks the table to leave.
#include "Game103/notification_object.h"
#include "Game103/widgets/clock_node_names.h"
#include "ui/panel.h"

namespace Game103 {

/// Clock events, set by the owner before every start.
inline constexpr int kClockEventLeave = 10;
inline constexpr int kClockEventNone = 11;
inline constexpr float kClockTickSeconds = 1.0f;

class ClockNode final : public ui::Panel<ClockNode>, public BaseNotification {
public:
    static constexpr const char* kClassName = "ClockNode";
    static constexpr const ui::PanelNames& kNames = kClockNodeNames;
    static constexpr const char* kLayout = "GameScene103/ClockNode.csb";
    static const ui::Handlers<ClockNode> kHandlers;

    /// Registers the reader; the node it returns is not needed.
    static engine::RefPtr<ClockNode> CreateClockNode();

    void SetColockEvent(int event);
    /// Shows `seconds` and starts the tick, once a second; a running tick keeps running.
    void StartClockDown(int seconds, int lessTime);
    void SetTotalTime(int seconds);
    /// Stored and never read.
    void SetLessTime(int seconds) { less_time_ = seconds; }
    /// Stops the tick; the label keeps its value.
    void RemoveClockDown();
    /// The tick.
    void ChangeRemainingTime(float dt);

    void handleNotification() override;
    void removeNotification() override;
    /// The bus handler: the widgets leave every request to the controller.
    void NotificationCallBack(NotificationObject* object);

    int clock_event() const { return event_; }
    bool ticking() const { return ticking_; }

    void on_enter() override;
    void on_exit() override;

private:
    friend class ui::Panel<ClockNode>;
    ClockNode() = default;

    int event_ = kClockEventNone;
    int less_time_ = 0;
    bool ticking_ = false;
};

using ClockNodeReader = ui::Reader<ClockNode>;

} // namespace Game103
