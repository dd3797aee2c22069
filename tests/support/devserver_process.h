#pragma once
// The devserver as a real program with its control channel, in a folder of the caller's: its data in
// `<folder>/server`, the deployment it writes in `<folder>/deployment.json`, a scenario given as text in
// `<folder>/scenario.json`. Ended by "quit" on its control channel when the object goes.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace testing_support {

struct DevserverOptions {
    std::string scenario_file; // a scenario file; empty: the devserver's defaults (or `scenario_text`)
    std::string scenario_text; // a scenario's JSON, written into the folder; used when `scenario_file` is empty
    std::string seed = "7";
    std::vector<std::string> extra_args;
};

class DevserverProcess {
public:
    DevserverProcess(const std::string& program, const std::filesystem::path& folder, DevserverOptions options = {});
    ~DevserverProcess();
    DevserverProcess(const DevserverProcess&) = delete;
    DevserverProcess& operator=(const DevserverProcess&) = delete;

    /// True once the devserver has written its deployment file (waited for up to 20 s at the start).
    bool ready() const { return ready_; }
    /// Why it is not ready; empty when it is.
    const std::string& error() const { return error_; }
    const std::filesystem::path& deployment_file() const { return deployment_file_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }

    /// One command of the control protocol and its answer line (empty when none came in time).
    std::string control(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Asks the devserver to quit and waits for its answer; the destructor does it when nobody did.
    void stop();
    ChildProcess& process() { return *process_; }

private:
    std::filesystem::path data_dir_, deployment_file_;
    std::unique_ptr<ChildProcess> process_;
    bool ready_ = false;
    std::string error_;
};

} // namespace testing_support
