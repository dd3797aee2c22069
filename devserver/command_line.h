#pragma once

#include "devserver/devserver.h"

#include <filesystem>
#include <optional>
#include <variant>

namespace devserver {

struct CommandLine {
    DevserverSettings settings;
    std::optional<std::filesystem::path> scenario_file;
    bool control = false;
};

/// The options, or the exit code when the command line asked for help or was wrong (the reason is printed).
std::variant<CommandLine, int> parse_command_line(int argc, char** argv);

} // namespace devserver
