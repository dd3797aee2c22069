#pragma once
// Runs the external tools of the bake (rsvg-convert, sox, lame) without a shell, and spreads independent
// jobs over the machine's cores.
#include <functional>
#include <string>
#include <vector>

namespace baker {

struct ProcessResult {
    bool started = false; // false: the program could not be found or started
    int exit_code = -1;   // -1 when it died of a signal
    std::string output;   // its standard output and standard error, interleaved
};

/// Runs `argv[0]` (looked up on PATH) with `argv` and waits for it.
ProcessResult run_process(const std::vector<std::string>& argv);

/// Runs every job, at most `workers` at a time (0: one per core). Each job reports its own failures.
void run_parallel(const std::vector<std::function<void()>>& jobs, unsigned workers = 0);

} // namespace baker
