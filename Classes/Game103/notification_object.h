#pragma once
// The bull table's in-game bus: the widgets post typed requests on one channel of the engine's notification
// centre and the table controller acts on them inside the post (engine thread only, synchronous).
#include <cstdint>
#include <functional>

#include "Game103/rules/table_define.h"
#include "engine/base/ref.h"

namespace Game103 {

// Request types of the bus.
inline constexpr int kBusTrust = 1001;      // toolbar trustee button, data 1
inline constexpr int kBusExit = 1002;       // toolbar exit, back key, auto-leave clock
inline constexpr int kBusUnused1003 = 1003; // ignored
inline constexpr int kBusOpenChat = 1004;   // opens the chat window
inline constexpr int kBusBet1 = 1005;       // bet options 1-4: 1005-1008
inline constexpr int kBusBet4 = 1008;
inline constexpr int kBusCardUp = 1009;       // data: the card byte raised
inline constexpr int kBusCardDown = 1010;     // data: the card byte lowered
inline constexpr int kBusUnused1011 = 1011;   // ignored
inline constexpr int kBusExpression = 1012;   // data: the expression number
inline constexpr int kBusResortEnd = 1013;    // data: the view seat whose arrangement move ended
inline constexpr int kBusDealEnd = 1014;      // data: the own view seat, its deal ended
inline constexpr int kBusCapturedView = 1015; // does nothing

class NotificationObject final : public engine::Ref {
public:
    /// A new request; the poster keeps nothing after posting.
    static engine::RefPtr<NotificationObject> createObject(int type, std::intptr_t data);
    static engine::RefPtr<NotificationObject> createObject() { return createObject(0, 0); }
    ~NotificationObject() override = default;

    int type = 0;
    std::intptr_t data = 0;

private:
    NotificationObject(int t, std::intptr_t d) : type(t), data(d) {}
};

/// Posts one request on the channel "game_view_notification_name"; the observers have run when it returns.
void post_game_view(int type, std::intptr_t data = 0);

/// Observer side of the bus, mixed into the table's widgets: both default to doing nothing.
class BaseNotification {
public:
    virtual ~BaseNotification() = default;
    /// Start observing the channel (a widget entering the stage).
    virtual void handleNotification() {}
    /// Stop observing it (the widget leaving the stage).
    virtual void removeNotification() {}

protected:
    /// Adds `owner`'s callback to the channel; it is called only while `owner` lives.
    static void observe_game_view(engine::Ref* owner, std::function<void(NotificationObject*)> callback);
    static void stop_observing_game_view(engine::Ref* owner);
};

} // namespace Game103
