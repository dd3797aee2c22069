#pragma once
// Runs the wlqp-baker program on a fixture tree, as the build does, and gives back what it said.
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace baker_test {

struct BakerRun {
    int exit_code = -1;
    std::string output; // standard output and standard error together
};

BakerRun run_baker(const std::vector<std::string>& args);

/// A fixture asset tree under tests/assets/fixtures/.
std::filesystem::path fixture(const std::string& name);

/// A fresh, empty folder for one test's outputs, removed afterwards.
class ScratchDir : public testing_support::TempFolder {
public:
    ScratchDir() : TempFolder("wlqp-baker-") {}
};

std::string read_text(const std::filesystem::path& file);

/// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<int, int> png_size(const std::filesystem::path& file);

} // namespace baker_test
