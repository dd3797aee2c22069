/*
 * Starts a devserver and then a client as child processes in a fresh temporary folder, and
 * exchanges single lines with the client. The client comes second because its arguments name the
 * devserver's deployment file. A start that fails early leaves ready() false and the later process
 * pointers null, so ready() has to be checked before the accessors that dereference them.
 */
#include "driven_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

DrivenClient::DrivenClient(const std::string& devserver, const std::string& client, DrivenClientOptions options)
    : folder_(std::make_unique<TempFolder>("wlqp-test-")) {
    if (!folder_->made()) return;
    dir_ = folder_->path();
    devserver_ = std::make_unique<DevserverProcess>(
        devserver,
        dir_,
        DevserverOptions{
            .scenario_file = options.scenario, .seed = options.seed, .extra_args = options.extra_devserver_args});
    if (!devserver_->ready()) return;
    std::vector<std::string> client_args = {client,
                                            "--deployment",
                                            devserver_->deployment_file().string(),
                                            "--data-dir",
                                            folder_->folder("client").string(),
                                            "--size",
                                            options.size,
                                            "--drive"};
    for (auto& a : options.extra_client_args) client_args.push_back(a);
    client_ = std::make_unique<ChildProcess>(client_args);
    ready_ = client_->started();
    // For a debugger to attach to a client that hangs.
    if (ready_ && std::getenv("WLQP_PRINT_CLIENT_PID")) std::fprintf(stderr, "driven client: pid %d\n", client_->pid());
}

DrivenClient::~DrivenClient() {
    // The client goes first, while its devserver still runs; the wait for a last line gives it up
    // to 5 seconds to act on "quit".
    if (client_) {
        client_->write_line("quit");
        client_->read_line(std::chrono::seconds(5));
        client_.reset();
    }
    devserver_.reset();
}

std::string DrivenClient::command(const std::string& line, std::chrono::milliseconds timeout) {
    if (!client_ || !client_->write_line(line)) {
        ADD_FAILURE() << "the client took no command \"" << line << "\" (not started or gone)";
        return {};
    }
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One deadline covers all the reads, so skipped lines use up this command's time; the
        // clamp keeps a passed deadline from becoming a negative wait.
        const auto left =
            std::max(std::chrono::milliseconds(0),
                     std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
        auto answer = client_->read_line(left);
        if (!answer) break;
        // With one answer owed, the first line read is dropped and the count falls to 0, so the
        // second line is returned.
        if (late_answers_ == 0) return *answer;
        --late_answers_; // the answer of an earlier command that was given up
    }
    ++late_answers_;
    ADD_FAILURE() << "the client did not answer \"" << line << "\" within " << timeout.count()
                  << " ms (it froze, or it ended)";
    return {};
}

} // namespace testing_support
