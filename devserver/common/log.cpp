/*
 * Formats each line in a local buffer, then writes it to standard error and to an optional tap
 * under one mutex, so that lines from several threads do not mix.
 */
#include "devserver/common/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace devserver {
namespace {

std::mutex& log_mutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& log_tap() {
    static std::function<void(const std::string&)> tap;
    return tap;
}

} // namespace

void log_line(const char* format, ...) {
    // Longer text is cut to 2047 characters and still terminated.
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard lock(log_mutex());
    std::fprintf(stderr, "wlqp-devserver: %s\n", text);
    std::fflush(stderr);
    // Runs with the mutex held, so a tap must not call log_line or set_log_tap: it would lock the
    // same mutex twice.
    if (log_tap()) log_tap()(text);
}

void set_log_tap(std::function<void(const std::string& line)> tap) {
    std::lock_guard lock(log_mutex());
    log_tap() = std::move(tap);
}

} // namespace devserver
