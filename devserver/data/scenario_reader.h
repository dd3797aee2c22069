#pragma once

#include "devserver/data/scenario.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// Either the scenario, or the message that names the file and the key at fault.
struct ScenarioOrError {
    std::optional<Scenario> scenario;
    std::string error;
};

ScenarioOrError read_scenario_file(const std::filesystem::path& file);
/// `source` names the text in messages.
ScenarioOrError read_scenario_text(std::string_view text, std::string_view source);

} // namespace devserver
