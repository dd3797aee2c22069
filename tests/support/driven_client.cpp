#include "driven_client.h"

#include <fstream>
#include <unistd.h>

namespace testing_support {

DrivenClient::DrivenClient(const std::string& devserver, const std::string& client, DrivenClientOptions options) {
    char tmpl[] = "/tmp/wlqp-test-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "server");
    std::filesystem::create_directories(dir_ / "client");
    auto deployment = (dir_ / "deployment.json").string();
    std::vector<std::string> server_args = {devserver, "--data-dir", (dir_ / "server").string(),
                                            "--write-deployment", deployment, "--seed", "7", "--control"};
    if (!options.scenario.empty()) {
        server_args.push_back("--scenario");
        server_args.push_back(options.scenario);
    }
    devserver_ = std::make_unique<ChildProcess>(server_args);
    if (!wait_until([&] { return std::filesystem::exists(deployment); }, std::chrono::seconds(20))) return;
    std::vector<std::string> client_args = {client, "--deployment", deployment, "--data-dir",
                                            (dir_ / "client").string(), "--size", options.size, "--drive"};
    for (auto& a : options.extra_client_args) client_args.push_back(a);
    client_ = std::make_unique<ChildProcess>(client_args);
    ready_ = client_->started();
}

DrivenClient::~DrivenClient() {
    if (client_) {
        client_->write_line("quit");
        client_->read_line(std::chrono::seconds(5));
        client_.reset();
    }
    if (devserver_) {
        devserver_->write_line("quit");
        devserver_->read_line(std::chrono::seconds(5));
        devserver_.reset();
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::string DrivenClient::command(const std::string& line, std::chrono::milliseconds timeout) {
    if (!client_ || !client_->write_line(line)) return {};
    return client_->read_line(timeout).value_or(std::string{});
}

} // namespace testing_support
