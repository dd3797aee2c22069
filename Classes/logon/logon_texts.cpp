#include "logon/logon_texts.h"

#include <cstdio>
#include <cstdlib>

#include "core/tools/class_tools.h"

namespace {
constexpr std::size_t kMinimumLength = 6;
constexpr std::size_t kPhoneLength = 11;
constexpr std::uint32_t kLastSwitchingCode = 99;

bool digits_only(const std::string& text) {
    for (unsigned char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}
} // namespace

std::string version_text(int version) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d", version / 100, version % 100);
    return text;
}

struct_logon_failure_box logon_failure_box(std::uint32_t code, const std::string& server_text) {
    struct_logon_failure_box box;
    box.offers_account_switch = code <= kLastSwitchingCode;
    if (code == 1 || code == 3) {
        box.text = "请检查帐号或者密码";
    } else if (code == 2) {
        box.text = "该帐号拒绝登陆(2)";
    } else {
        box.text = server_text + "...(" + std::to_string(code) + ")";
    }
    return box;
}

std::optional<struct_version_prompt> version_prompt(int app_version, int minimum, int latest) {
    if (app_version < minimum) {
        // A server that names no newer latest version still asks for its minimum.
        int target = latest > minimum ? latest : minimum;
        return struct_version_prompt{
            "当前版本(" + version_text(app_version) + ")不可用，请升级至版本(" + version_text(target) + ")", true};
    }
    if (app_version < latest) {
        return struct_version_prompt{"已有最新的版本(" + version_text(latest) + ")，是否马上升级？", false};
    }
    return std::nullopt;
}

std::optional<std::string> registration_refusal(const std::string& account, const std::string& password,
                                                const std::string& confirmation) {
    if (password != confirmation) return "两次输入的密码不一致, 请重新输入";
    if (account.empty()) return "请输入帐号";
    if (!class_tools::is_simple_characters(account)) return "帐号只能包含字母和数字";
    if (account.size() < kMinimumLength) return "帐号至少6位";
    if (password.size() < kMinimumLength) return "密码至少6位";
    return std::nullopt;
}

std::optional<std::string> phone_number_refusal(const std::string& phone) {
    if (phone.empty()) return "手机不能为空";
    if (!digits_only(phone)) return "手机号只能为数字";
    if (phone.size() != kPhoneLength) return "手机号位数不对";
    return std::nullopt;
}

std::optional<std::string> verify_code_refusal(const std::string& code) {
    if (code.empty()) return "请输入手机短信收到的验证码";
    return std::nullopt;
}

std::string countdown_text(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "00:%02d", seconds);
    return text;
}

int countdown_seconds(const std::string& text) {
    if (text.size() < 4) return 0;
    return std::atoi(text.substr(3, 2).c_str());
}
