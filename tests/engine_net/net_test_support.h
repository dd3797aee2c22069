#pragma once
// What the network tests share: waiting on the engine thread for a condition, and a port nobody answers on.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/scene/director.h"

namespace net_test {

constexpr std::chrono::seconds kPatience{10};

/// Runs engine steps until `done()` holds; false when the deadline passed first.
template <typename Condition>
bool pump_until(Condition done, std::chrono::steady_clock::duration patience = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Director::instance().step();
        std::this_thread::yield();
    }
    return true;
}

/// Runs a fixed number of steps: for checking that nothing more happens once everything awaited has happened.
inline void pump_steps(int steps) {
    for (int i = 0; i < steps; ++i) engine::Director::instance().step();
}

/// A loopback port that is bound but not listening, so connecting to it is refused for as long as this lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// Each test starts and ends with a director holding nothing posted.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};

} // namespace net_test
