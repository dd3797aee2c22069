// The texts of the logon road and the checks of typed input, against their inputs.
#include <gtest/gtest.h>

#include "logon/logon_texts.h"

namespace {

// One row of the table for logon_failure_box: the code and text the server sends, and the exact
// text and choice the player gets. The other tests here use tables in the same way, so a new rule
// needs just a new row.
struct failure_case {
    std::uint32_t code;
    const char* server_text;
    const char* shown;
    bool offers_switch;
};

// Codes 1 and 3 share a fixed text that hides which of the two was wrong, and code 2 has a text of
// its own. The other rows keep the server's text and add "...(code)", even when that text is
// empty. 99 and 100 mark the edge for the account switch.
TEST(LogonFailureBox, NamesTheCodeAndOffersTheAccountSwitchUpTo99) {
    const failure_case cases[] = {
        {1, "帐号不存在", "请检查帐号或者密码", true},
        {3, "密码错误", "请检查帐号或者密码", true},
        {2, "冻结", "该帐号拒绝登陆(2)", true},
        {4, "该帐号已被注册", "该帐号已被注册...(4)", true},
        {99, "x", "x...(99)", true},
        {100, "登录数据错误，请更新游戏后重试", "登录数据错误，请更新游戏后重试...(100)", false},
        {101, "维护中", "维护中...(101)", false},
        {7, "", "...(7)", true},
    };
    for (const auto& c : cases) {
        struct_logon_failure_box box = logon_failure_box(c.code, c.server_text);
        EXPECT_EQ(box.text, c.shown) << c.code;
        EXPECT_EQ(box.offers_account_switch, c.offers_switch) << c.code;
    }
}

// A version is the major number times 100 plus the minor one: 102 is shown as 1.2 and 210 as 2.10.
// The client is 101 in all rows.
TEST(VersionPrompt, ForcesBelowTheMinimumAndOffersBelowTheLatest) {
    struct {
        int minimum, latest;
        const char* text; // null: no question
        bool forced;
    } cases[] = {
        {100, 102, "已有最新的版本(1.2)，是否马上升级？", false},
        {102, 103, "当前版本(1.1)不可用，请升级至版本(1.3)", true},
        {102, 0, "当前版本(1.1)不可用，请升级至版本(1.2)", true}, // no latest given: the minimum
        {0, 210, "已有最新的版本(2.10)，是否马上升级？", false},
        {101, 101, nullptr, false},
        {0, 0, nullptr, false},
    };
    for (const auto& c : cases) {
        auto prompt = version_prompt(101, c.minimum, c.latest);
        // Equal or zero versions ask nothing, and there is no prompt to read the text from.
        if (!c.text) {
            EXPECT_FALSE(prompt) << c.minimum << " " << c.latest;
            continue;
        }
        ASSERT_TRUE(prompt) << c.minimum << " " << c.latest;
        EXPECT_EQ(prompt->text, c.text);
        EXPECT_EQ(prompt->forced, c.forced);
    }
}

// The passwords are compared first, even before an empty account is noticed. "abc12!" is long
// enough, so just its last character can be the reason. The last row shows that the password,
// unlike the account, may hold other characters than letters and digits.
TEST(RegistrationRefusal, ChecksInOrderAndReportsTheFirstFailure) {
    struct {
        const char *account, *password, *confirmation, *refusal;
    } cases[] = {
        {"", "abc", "abd", "两次输入的密码不一致, 请重新输入"},
        {"", "abcdef", "abcdef", "请输入帐号"},
        {"abc12!", "abcdef", "abcdef", "帐号只能包含字母和数字"},
        {"中文帐号呀", "abcdef", "abcdef", "帐号只能包含字母和数字"},
        {"abc12", "abcdef", "abcdef", "帐号至少6位"},
        {"abc123", "abcde", "abcde", "密码至少6位"},
        {"abc123", "Abcdef", "abcdef", "两次输入的密码不一致, 请重新输入"},
        {"abc123", "abcdef", "abcdef", nullptr},
        {"ABCdef123456", "密码六位汉字", "密码六位汉字", nullptr},
    };
    for (const auto& c : cases) {
        auto refusal = registration_refusal(c.account, c.password, c.confirmation);
        if (c.refusal) {
            EXPECT_EQ(refusal.value_or("(none)"), c.refusal) << c.account;
        } else {
            EXPECT_FALSE(refusal) << c.account << ": " << refusal.value_or("");
        }
    }
}

// The full-width digit makes 11 characters, the right length, so the digit check alone must refuse
// it.
TEST(PhoneNumberRefusal, ChecksEmptyDigitsAndLength) {
    struct {
        const char *phone, *refusal;
    } cases[] = {
        {"", "手机不能为空"},
        {"+8613800000001", "手机号只能为数字"},
        {"1380000000１", "手机号只能为数字"}, // a full-width digit
        {"138 0000 0001", "手机号只能为数字"},
        {"1380000", "手机号位数不对"},
        {"138000000012", "手机号位数不对"},
        {"13800000001", nullptr},
    };
    for (const auto& c : cases) {
        auto refusal = phone_number_refusal(c.phone);
        if (c.refusal) {
            EXPECT_EQ(refusal.value_or("(none)"), c.refusal) << c.phone;
        } else {
            EXPECT_FALSE(refusal) << c.phone;
        }
    }
    EXPECT_EQ(verify_code_refusal("").value_or(""), "请输入手机短信收到的验证码");
    EXPECT_FALSE(verify_code_refusal("123456"));
}

// A text without seconds reads as 0, the same as a countdown that has run out.
TEST(Countdown, WritesAndReadsTheTwoDigitSeconds) {
    EXPECT_EQ(countdown_text(59), "00:59");
    EXPECT_EQ(countdown_text(0), "00:00");
    EXPECT_EQ(countdown_seconds("00:59"), 59);
    EXPECT_EQ(countdown_seconds("00:07"), 7);
    EXPECT_EQ(countdown_seconds("00:"), 0);
    EXPECT_EQ(countdown_seconds(""), 0);
}

} // namespace
