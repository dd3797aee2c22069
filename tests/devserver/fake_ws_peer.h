#pragma once
// A WebSocket connection that keeps what the service does with it, for tests of the service without sockets.
// Header-only, so that tests of other folders can use it without linking.
#include "devserver/ws/ws_service.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace devserver_test {

class FakeWsPeer : public devserver::WsPeer {
public:
    explicit FakeWsPeer(unsigned id = 1) : id_(id) {}
    unsigned id() const override { return id_; }
    void send(std::string text) override { sent.push_back(std::move(text)); }
    void close() override { closed = true; }
    void close_after(std::chrono::steady_clock::duration delay) override { close_delay = delay; }

    std::vector<std::string> sent;
    bool closed = false;                                            ///< closed at once
    std::optional<std::chrono::steady_clock::duration> close_delay; ///< a close put off by this long

private:
    unsigned id_;
};

} // namespace devserver_test
