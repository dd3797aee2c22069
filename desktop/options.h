#pragma once
#include <optional>
#include <string>

namespace desktop {

struct Options {
    std::string deployment;
    std::string data_dir;
    int width = 1280, height = 720;
    std::string link;
    double speed = 1;
    bool drive = false;
};

/// Parses the command line; on a fault prints what is wrong and returns nothing (exit code in `exit_code`).
std::optional<Options> parse_options(int argc, char** argv, int& exit_code);

} // namespace desktop
