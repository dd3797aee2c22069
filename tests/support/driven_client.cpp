#include "driven_client.h"

namespace testing_support {

DrivenClient::DrivenClient(const std::string& devserver, const std::string& client, DrivenClientOptions options)
    : folder_(std::make_unique<TempFolder>("wlqp-test-")) {
    if (!folder_->made()) return;
    dir_ = folder_->path();
    devserver_ = std::make_unique<DevserverProcess>(devserver, dir_, DevserverOptions{.scenario_file = options.scenario});
    if (!devserver_->ready()) return;
    std::vector<std::string> client_args = {client, "--deployment", devserver_->deployment_file().string(),
                                            "--data-dir", folder_->folder("client").string(), "--size", options.size,
                                            "--drive"};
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
    devserver_.reset();
}

std::string DrivenClient::command(const std::string& line, std::chrono::milliseconds timeout) {
    if (!client_ || !client_->write_line(line)) return {};
    return client_->read_line(timeout).value_or(std::string{});
}

} // namespace testing_support
