#pragma once
// The engine's log: printf-style formats, no levels, one line per call, to standard error.
#include <functional>
#include <string>

namespace engine {

[[gnu::format(printf, 1, 2)]] void log(const char* format, ...);

/// Replaces where log lines go (tests capture them); an empty sink restores standard error.
void set_log_sink(std::function<void(const std::string&)> sink);

} // namespace engine
