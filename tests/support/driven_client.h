#pragma once
// The devserver and the client started as real programs, the client driven through its drive protocol.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "devserver_process.h"
#include "temp_folder.h"

namespace testing_support {

struct DrivenClientOptions {
    std::string scenario; // empty: the devserver's defaults
    std::string size = "1280x720";
    std::vector<std::string> extra_client_args;
    std::string seed = "7";
    std::vector<std::string> extra_devserver_args; // "--speed", "4"
};

class DrivenClient {
public:
    DrivenClient(const std::string& devserver, const std::string& client, DrivenClientOptions options = {});
    ~DrivenClient();

    bool ready() const { return ready_; }
    /// Sends one command and returns its answer line. When none comes in time the test fails, naming the command,
    /// and the answer is empty; that late answer, once it comes, is skipped, so that each later command still reads
    /// its own (the client answers in the order of the commands).
    std::string command(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ChildProcess& devserver() { return devserver_->process(); }
    DevserverProcess& devserver_process() { return *devserver_; }
    ChildProcess& client() { return *client_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::unique_ptr<TempFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<DevserverProcess> devserver_;
    std::unique_ptr<ChildProcess> client_;
    bool ready_ = false;
    int late_answers_ = 0; // answers still to come for commands that were given up
};

} // namespace testing_support
