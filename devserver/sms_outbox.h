#pragma once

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

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> last_codes_;
};

}  // namespace devserver
