/*
 * Answers small questions on the spot: a millisecond clock reading, the delay held in the global
 * data, and whether a path can be opened for reading.
 */
#include <sys/time.h>

#include <cstdio>

#include "core/data/global_data.h"
#include "core/tools/class_tools.h"

int class_tools::get_current_time() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Widened before the multiplication, as present-day seconds times 1000 do not fit 32 bits.
    long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    return static_cast<int>(static_cast<unsigned>(ms)); // wraps: only differences count
}

int class_tools::get_delay() { return g_the_global_data.delay; }

bool class_tools::file_exist(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
