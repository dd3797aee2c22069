#pragma once
// The devserver and the client started as real programs, the client driven through its drive protocol.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "devserver_process.h"
#include "temp_folder.h"

namespace testing_support {

struct DrivenClientOptions {
    std::string scenario;  // empty: the devserver's defaults
    std::string size = "1280x720";
    std::vector<std::string> extra_client_args;
};

class DrivenClient {
public:
    DrivenClient(const std::string& devserver, const std::string& client, DrivenClientOptions options = {});
    ~DrivenClient();

    bool ready() const { return ready_; }
    /// Sends one command and returns its answer line (empty when none came in time).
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
};

} // namespace testing_support
