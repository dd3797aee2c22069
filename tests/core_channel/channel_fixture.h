#pragma once
// A devserver in-process and the client's WebSocket channel and avatar manager logged on to it as user 10001,
// with the engine pumped as the lobby's main layer pumps them. Also captures the log, the texts the devserver
// receives, the message boxes asked of the Java part and notifications.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "devserver/devserver.h"
#include "engine/base/ref.h"

#include "../support/temp_folder.h"

namespace channel_test {

inline constexpr int kOwnId = 10001;
inline constexpr int kOtherId = 10002;
inline constexpr const char* kOwnDigest = "e10adc3949ba59abbe56e057f20f883e"; // MD5 of "123456"
inline constexpr std::chrono::seconds kPatience{10};
inline constexpr float kRequestPeriod = 0.2f;

/// Log lines from any thread.
class log_capture {
public:
    log_capture();
    ~log_capture();
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

/// Counts notifications by name and keeps the file names of "MSG_UPDATE_FACE_URL".
class notifications {
public:
    explicit notifications(const std::vector<std::string>& names);
    ~notifications();
    int count(const std::string& name) const;
    std::vector<std::string> face_files;

private:
    engine::RefPtr<engine::Ref> owner_;
    std::map<std::string, int> counts_;
};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Engine steps, each also one 0.01-s update of the channel and the avatar manager, until `done()` holds;
    /// false when the deadline passed first.
    template <typename Condition>
    bool pump_until(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            tick();
        }
        return true;
    }
    /// Engine steps alone (nothing updated) until `done()` holds; false when the deadline passed first.
    template <typename Condition>
    bool step_until(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
        }
        return true;
    }
    void tick();
    void step();
    /// Hands a text to the channel as if it had arrived on its connection, and handles the queue.
    void deliver(const std::string& text);
    /// What the devserver received from a user, in order.
    std::vector<std::string> received_from(int user_id) const;
    /// Pushes a text from the devserver to the user's connections.
    void push(int user_id, const std::string& text);
    /// The texts the Java part was asked to show in a message box.
    std::vector<std::string> message_boxes() const { return *boxes_; }
    std::string writable_path() const;

    testing_support::TempFolder folder_{"core_channel_"};
    const std::filesystem::path& dir_ = folder_.path();
    std::unique_ptr<devserver::Devserver> server_;
    log_capture log_;

private:
    mutable std::mutex received_mutex_;
    std::map<int, std::vector<std::string>> received_;
    std::shared_ptr<std::vector<std::string>> boxes_ = std::make_shared<std::vector<std::string>>();
};

} // namespace channel_test
