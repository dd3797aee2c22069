/*
 * Formats a message into a stack buffer, then hands it to the sink or to standard error under one
 * mutex.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::function<void(const std::string&)> g_sink;
} // namespace

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the full length wanted: 5000 characters are cut to 4095.
    std::string line(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
    std::lock_guard lock(g_mutex);
    // The sink runs with the lock held, so it must not call `log` or `set_log_sink`.
    if (g_sink) {
        g_sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void set_log_sink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

} // namespace engine
