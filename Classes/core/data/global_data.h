#pragma once
// The one global data object of the client: the logged-on user, the current scene and the flags that the
// start-up handler reads. Engine thread only.
#include <cstdint>

class class_global_data {
public:
    /// Measure the time spent in the background (cleared just before the app leaves for another app on purpose).
    uint8_t need_tick = 1;
    /// Force the logon scene on the next return to the foreground.
    uint8_t relogon_flag = 0;

    /// 1 logon, 2 lobby, 3 game.
    int get_curr_scene() const { return curr_scene_; }
    void set_curr_scene(int scene) { curr_scene_ = scene; }

private:
    int curr_scene_ = 0;
};

extern class_global_data g_the_global_data;
