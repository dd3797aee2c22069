#pragma once
// A child process with pipes to its standard input and output, for tests that drive the real programs.
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    /// Starts `argv[0]` with the arguments; standard error is inherited (the log goes to the test's output).
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    bool write_line(const std::string& line);
    /// The next line of standard output, or nothing when none came before the deadline or the output closed.
    std::optional<std::string> read_line(std::chrono::milliseconds timeout);
    /// Waits for the process to end; returns its exit code, or nothing when it did not end in time.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    void kill();
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    bool reaped_ = false;
};

/// Waits until `fn` holds or the deadline passes, checking every few milliseconds.
template <typename Fn>
bool wait_until(Fn fn, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (fn()) return true;
        struct timespec ts {
            0, 5'000'000
        };
        nanosleep(&ts, nullptr);
    }
    return fn();
}

} // namespace testing_support
