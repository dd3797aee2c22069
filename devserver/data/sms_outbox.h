#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

/// The SMS codes the devserver "sent", so that a test or a player at ./run can read them. Thread-safe.
class SmsOutbox {
public:
    /// Keeps the code as the last one sent to `phone` and logs it.
    void send(const std::string& phone, const std::string& code);
    std::optional<std::string> last_code(std::string_view phone) const;
    /// Uses up the last code sent to `phone` when `matches` takes it; a used or replaced code matches nothing.
    bool redeem(std::string_view phone, const std::function<bool(const std::string& code)>& matches);

private:
    struct Sent {
        std::string code;
        bool used = false;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Sent, std::less<>> last_codes_;
};

} // namespace devserver
