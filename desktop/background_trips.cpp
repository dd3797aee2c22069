/*
 * Keeps track of why the app is away and tells it of the edges alone: the first cause sends it to
 * the background, the end of the last one brings it back. Phone services are counted because they
 * can nest; the other two causes are flags.
 */
#include "background_trips.h"

#include "engine/platform/application.h"
#include "engine/scene/director.h"

namespace desktop {

void BackgroundTrips::leave(Cause cause) {
    // Must be read before the switch, which makes away() true.
    const bool was_away = away();
    switch (cause) {
        case Cause::Window:
            if (window_) return;
            window_ = true;
            break;
        case Cause::Driver:
            if (driver_) return;
            driver_ = true;
            break;
        case Cause::PhoneService:
            if (++services_ == 1) engine::Director::instance().hold_scene(true);
            break;
    }
    if (!was_away) app_.did_enter_background();
}

void BackgroundTrips::come_back(Cause cause) {
    switch (cause) {
        case Cause::Window:
            if (!window_) return;
            window_ = false;
            break;
        case Cause::Driver:
            if (!driver_) return;
            driver_ = false;
            break;
        case Cause::PhoneService:
            if (services_ == 0) return;
            if (--services_ == 0) engine::Director::instance().hold_scene(false);
            break;
    }
    // Window minimised and driver away: the first to return stops here.
    if (away()) return;
    engine::Director::instance().invalidate_all(); // the system may have dropped the window's pixels meanwhile
    app_.will_enter_foreground();
}

} // namespace desktop
