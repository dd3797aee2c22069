#pragma once

#include "devserver/common/seeded_random.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace devserver {

/// The tokens that the HTTP WeChat logon hands out with a WeChat user id, which the client then presents to the
/// logon server as that user's password. Each token serves one logon. Thread-safe.
class ProviderTokens {
public:
    explicit ProviderTokens(std::uint64_t seed = 0) : random_(seed) {}

    /// Draws tokens from `seed` from now on.
    void reseed(std::uint64_t seed);

    /// A fresh token for the WeChat user (its earlier one stops working).
    std::string grant_wechat(const std::string& wechat_id);
    /// True, using the token up, when `password_md5` is the digest of the token granted to that user.
    bool redeem_wechat(std::string_view wechat_id, std::string_view password_md5);

private:
    std::mutex mutex_;
    SeededRandom random_;
    std::map<std::string, std::string, std::less<>> tokens_; // WeChat user id -> token
};

} // namespace devserver
