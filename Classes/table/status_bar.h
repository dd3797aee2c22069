#pragma once
// The status bar of a game table: the local time each second, and every tenth second the battery picture and
// the network delay, coloured by how long it is. The table owns the widgets; the bar only writes them.
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class ImageView;
class Text;
} // namespace engine

namespace table {

inline constexpr int kBatteryLevels = 5;

/// White up to 99 ms, orange from 100 ms, red from 200 ms.
engine::Color3B delay_colour(int milliseconds);
/// "res/table/battery_%d.png" of the level 0 (empty) to 4 (full) that a charge of 0 to 1 falls in.
std::string battery_picture(float charge);

class StatusBar {
public:
    StatusBar() = default;
    StatusBar(engine::Text* time, engine::ImageView* time_back, engine::ImageView* battery, engine::Text* delay)
        : time_(time), time_back_(time_back), battery_(battery), delay_(delay) {}

    /// Adds `dt` seconds; on each whole second writes the time, on the first and every tenth one after it the
    /// battery and the delay.
    void tick(float dt);

private:
    engine::Text* time_ = nullptr;
    engine::ImageView* time_back_ = nullptr;
    engine::ImageView* battery_ = nullptr;
    engine::Text* delay_ = nullptr;
    float second_ = 0;
    int seconds_ = 0;
};

} // namespace table
