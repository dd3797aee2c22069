#pragma once
// The devserver's log lines while the object lives, from any thread, for tests that wait for one.
#include "devserver/common/log.h"

#include "loopback_client.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver_test {

class LogLines {
public:
    LogLines() {
        devserver::set_log_tap([this](const std::string& line) {
            const std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogLines() { devserver::set_log_tap({}); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> all() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    /// Waits until a line holds `text`; that line, or "" when none came in time.
    std::string wait_for(const std::string& text) const {
        for (const auto until = deadline(); Clock::now() < until;) {
            for (const std::string& line : all())
                if (line.find(text) != std::string::npos) return line;
            std::this_thread::yield();
        }
        return {};
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace devserver_test
