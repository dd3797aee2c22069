#pragma once
// Writes RGBA pixels as a PNG, through a temporary file and a rename like every other output of the bake.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace baker {

/// `rgba` holds `width` × `height` pixels, straight alpha, rows top first.
bool write_png_atomically(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error);

} // namespace baker
