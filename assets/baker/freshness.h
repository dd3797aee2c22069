#pragma once
// Incremental baking: an output is rebuilt only when one of its inputs is newer than it.
#include <filesystem>
#include <string>
#include <vector>

namespace baker {

/// True when `output` exists and is newer than every input (a missing input counts as new).
bool is_fresh(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs);

/// Writes through a temporary file and a rename, so that an interrupted bake never leaves half a file that
/// the next run would take for fresh. Creates the parent folders.
bool write_file_atomically(const std::filesystem::path& path, const std::string& bytes, std::string& error);

/// Reads a whole file; false when it cannot be read.
bool read_file(const std::filesystem::path& path, std::string& out);

} // namespace baker
