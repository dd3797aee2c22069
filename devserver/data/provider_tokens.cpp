#include "devserver/data/provider_tokens.h"

#include "devserver/common/md5.h"

namespace devserver {

void ProviderTokens::reseed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    random_ = SeededRandom(seed);
}

std::string ProviderTokens::grant_wechat(const std::string& wechat_id) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::lock_guard lock(mutex_);
    std::string token;
    for (int i = 0; i < 24; ++i) {
        token += kHexDigits[random_.below(16)];
    }
    tokens_[wechat_id] = token;
    return token;
}

bool ProviderTokens::redeem_wechat(std::string_view wechat_id, std::string_view password_md5) {
    std::lock_guard lock(mutex_);
    const auto found = tokens_.find(wechat_id);
    if (found == tokens_.end() || md5_hex_lower(found->second) != password_md5) {
        return false;
    }
    tokens_.erase(found);
    return true;
}

} // namespace devserver
