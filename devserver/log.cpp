/*
 * Formats each line into a local buffer, cut at 2047 bytes, and takes the lock only to write, so
 * lines stay whole.
 */
#include "devserver/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace devserver {

void log_line(const char* format, ...) {
    static std::mutex mutex;
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "wlqp-devserver: %s\n", text);
    std::fflush(stderr);
}

}  // namespace devserver
