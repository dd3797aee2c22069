#pragma once
// The launch link given with --link ("wlqp://invite?param=207.1.10001.3.2.0"): its host, and its parameter (the
// query's "param" value, or the whole query when it has none), both decoded.
#include <string>

namespace desktop {

struct LaunchLink {
    std::string host;
    std::string param;
};

/// A text without "://" has no host; its parameter is still read from a '?' on.
LaunchLink read_launch_link(const std::string& link);

} // namespace desktop
