#pragma once

#include "devserver/common/deployment_secrets.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

struct DeploymentPorts {
    std::uint16_t logon = 0;
    std::uint16_t bank = 0;
    std::uint16_t http = 0; ///< API, configuration service and file host
    std::uint16_t upload = 0;
    std::uint16_t ws = 0;
};

/// The deployment file the client reads: every address on loopback, the signing key, the app key and the
/// cipher; "links" only when there are any.
std::string deployment_json(const DeploymentPorts& ports, const DeploymentSecrets& secrets,
                            const std::map<std::string, std::string>& links);

/// Writes a temporary file beside `file` and renames it over `file`, so that a reader sees either no file or
/// the whole of it. Creates missing parent folders. The error otherwise.
std::optional<std::string> write_file_atomically(const std::filesystem::path& file, std::string_view text);

} // namespace devserver
