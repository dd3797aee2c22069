/*
 * Prepares a folder, starts the server program on it and waits for the deployment file as the sign
 * of readiness. A failed step leaves a reason in the error text and ends the constructor early, so
 * the process may not exist; control and stop check for that. Commands and answers travel as lines
 * over the child's pipes.
 */
#include "devserver_process.h"

#include <fstream>

namespace testing_support {

DevserverProcess::DevserverProcess(const std::string& program, const std::filesystem::path& folder,
                                   DevserverOptions options)
    : data_dir_(folder / "server"), deployment_file_(folder / "deployment.json") {
    std::error_code ec;
    std::filesystem::create_directories(data_dir_, ec);
    if (ec) {
        error_ = "cannot make " + data_dir_.string() + ": " + ec.message();
        return;
    }
    std::string scenario = options.scenario_file;
    // A scenario file wins over scenario text.
    if (scenario.empty() && !options.scenario_text.empty()) {
        scenario = (folder / "scenario.json").string();
        std::ofstream out(scenario, std::ios::binary);
        out << options.scenario_text;
        // Flushing here brings a failed write to light before the server is started on the file.
        if (!out.flush()) {
            error_ = "cannot write " + scenario;
            return;
        }
    }
    std::vector<std::string> args = {program,
                                     "--data-dir",
                                     data_dir_.string(),
                                     "--write-deployment",
                                     deployment_file_.string(),
                                     "--seed",
                                     options.seed,
                                     "--control"};
    if (!scenario.empty()) {
        args.push_back("--scenario");
        args.push_back(scenario);
    }
    args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());
    process_ = std::make_unique<ChildProcess>(args);
    if (!process_->started()) {
        error_ = "cannot start " + program;
        return;
    }
    ready_ = wait_until([&] { return std::filesystem::exists(deployment_file_); }, std::chrono::seconds(20));
    if (!ready_) error_ = "the devserver wrote no deployment file";
}

DevserverProcess::~DevserverProcess() { stop(); }

std::string DevserverProcess::control(const std::string& line, std::chrono::milliseconds timeout) {
    if (!process_ || !process_->write_line(line)) return {};
    return process_->read_line(timeout).value_or(std::string{});
}

void DevserverProcess::stop() {
    if (!process_) return;
    control("quit");
    // Destroying the child closes its input, gives it three seconds to end and then kills it. The
    // pointer is null afterwards, so a second stop does nothing.
    process_.reset();
}

} // namespace testing_support
