#pragma once
// The drive protocol: one command a line on standard input, one line of JSON on standard output for each.
// Input takes the same road as a person's: it is queued as the window's events would be.
#include <functional>
#include <string>

#include "background_trips.h"

namespace desktop {

class Drive {
public:
    explicit Drive(BackgroundTrips& trips) : trips_(trips) {}
    /// Starts the thread that reads standard input; each line is handled on the engine thread.
    void start();
    /// Handles one command line on the engine thread; `answer` receives the JSON line (without newline).
    void handle(const std::string& line, std::function<void(const std::string&)> answer);

private:
    BackgroundTrips& trips_;
};

/// The tree of the running scene as the drive protocol gives it.
std::string scene_tree_json();
std::string stats_json();

} // namespace desktop
