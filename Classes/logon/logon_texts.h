#pragma once
// What the logon road says: the texts of logon failures and version questions, and the checks of typed input.
// Pure functions, so that each message can be checked against its input.
#include <cstdint>
#include <optional>
#include <string>

/// "%d.%d" of version / 100 and version % 100 (101 is "1.1").
std::string version_text(int version);

struct struct_logon_failure_box {
    std::string text;
    bool offers_account_switch = false; ///< its button opens the account-switch panel
};
/// The message box of the logon server's refusal; `server_text` is already UTF-8.
struct_logon_failure_box logon_failure_box(std::uint32_t code, const std::string& server_text);

struct struct_version_prompt {
    std::string text;
    bool forced = false; ///< one button (update); otherwise update or continue
};
/// The question of the version check: forced below the minimum, offered below the latest; nothing otherwise.
std::optional<struct_version_prompt> version_prompt(int app_version, int minimum, int latest);

/// The registration panel's checks in order; the first failure's message.
std::optional<std::string> registration_refusal(const std::string& account, const std::string& password,
                                                const std::string& confirmation);
/// The phone panel's checks in order; the first failure's message.
std::optional<std::string> phone_number_refusal(const std::string& phone);
/// The code panel's check.
std::optional<std::string> verify_code_refusal(const std::string& code);

/// "00:%02d" of the seconds.
std::string countdown_text(int seconds);
/// The seconds written in a countdown text: two characters from the fourth; 0 when there are none.
int countdown_seconds(const std::string& text);
