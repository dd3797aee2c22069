#pragma once

#include <functional>
#include <string>

namespace devserver {

/// Writes one line, prefixed with the program's name, to standard error. Safe from any thread.
void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Hands every later line (without the prefix) to `tap` as well, until it is replaced; an empty one stops it.
/// For tests that read what the devserver logs.
void set_log_tap(std::function<void(const std::string& line)> tap);

} // namespace devserver
