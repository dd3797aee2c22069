#pragma once

namespace devserver {

/// Writes one line, prefixed with the program's name, to standard error. Safe from any thread.
void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace devserver
