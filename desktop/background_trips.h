#pragma once
// The app's trips to the background, as a phone makes them: the window minimised, the driver's `background`, or
// one of the host's phone services (WeChat, payment, camera, gallery, sharing) covering the game as another app
// would. The app leaves on the first cause and comes back after the last; while a phone service covers it, the
// scene is held and only the host's dialogs run. Engine thread only.
namespace engine {
class Application;
} // namespace engine

namespace desktop {

class BackgroundTrips {
public:
    enum class Cause { Window, Driver, PhoneService };
    explicit BackgroundTrips(engine::Application& app) : app_(app) {}
    /// A cause that holds already (the window minimised twice) changes nothing.
    void leave(Cause cause);
    /// A cause that does not hold changes nothing.
    void come_back(Cause cause);
    bool away() const { return window_ || driver_ || services_ > 0; }

private:
    engine::Application& app_;
    bool window_ = false, driver_ = false;
    int services_ = 0; // phone services open, one over the other
};

} // namespace desktop
