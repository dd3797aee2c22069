/*
 * Keeps one code per phone number in a map behind a mutex. A new send replaces the entry and
 * clears its used mark, so the older code is gone and the new one can be redeemed once.
 */
#include "devserver/data/sms_outbox.h"

#include "devserver/common/log.h"

namespace devserver {

void SmsOutbox::send(const std::string& phone, const std::string& code) {
    {
        std::lock_guard lock(mutex_);
        last_codes_[phone] = {code, false};
    }
    log_line("SMS to %s: code %s", phone.c_str(), code.c_str());
}

std::optional<std::string> SmsOutbox::last_code(std::string_view phone) const {
    std::lock_guard lock(mutex_);
    const auto found = last_codes_.find(phone);
    if (found == last_codes_.end()) {
        return std::nullopt;
    }
    return found->second.code;
}

bool SmsOutbox::redeem(std::string_view phone, const std::function<bool(const std::string& code)>& matches) {
    std::lock_guard lock(mutex_);
    const auto found = last_codes_.find(phone);
    // `matches` runs under the same lock as the marking below, so two racing calls cannot both
    // redeem one code; it must not call back into the outbox.
    if (found == last_codes_.end() || found->second.used || !matches(found->second.code)) {
        return false;
    }
    found->second.used = true;
    return true;
}

} // namespace devserver
