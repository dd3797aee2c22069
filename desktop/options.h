#pragma once
#include <optional>
#include <string>

#include "drawing_path.h"

namespace desktop {

struct Options {
    std::string deployment;
    std::string data_dir;
    int width = 1280, height = 720;
    std::string link;
    double speed = 1;
    bool drive = false;        // no display or sound; the drive protocol on standard input
    bool drive_window = false; // the drive protocol in a real window, drawn and presented as without it
    RendererRequest renderer = RendererRequest::Automatic;
    /// Whether commands come on standard input, with or without a display.
    bool driven() const { return drive || drive_window; }
};

/// Parses the command line; on a fault prints what is wrong and returns nothing (exit code in `exit_code`).
std::optional<Options> parse_options(int argc, char** argv, int& exit_code);

} // namespace desktop
