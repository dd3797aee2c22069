#pragma once
// Points the client's runtime at a devserver: the deployment file it wrote, read and set as the app sets it.
// Header-only, for test programs that link `core`.
#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/deployment.h"

namespace testing_support {

/// Empty when the deployment was read and set; else why not.
inline std::string use_deployment_file(const std::filesystem::path& file) {
    std::string error;
    std::optional<struct_deployment> d = read_deployment(file.string(), error);
    if (!d) return error.empty() ? "cannot read " + file.string() : error;
    set_deployment(std::move(*d));
    return {};
}

} // namespace testing_support
