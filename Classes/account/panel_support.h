#pragma once
// What the account panels share: the message box of the panels, and the switch to another account that a
// forced binding ends in.
#include <functional>
#include <map>
#include <string>

#include "core/data/global_data.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "ui/panel.h"

namespace account {

/// The message box with the title "提示" and one button.
void show_message(const std::string& text);

/// The account that a forced binding names: the client switches to it and logs on with it.
struct struct_switch_target {
    int user_id = 0;
    std::string account;
    std::string password; ///< shorter than 32 characters it is remembered as its digest, else unchanged
};

/// Sets the current user's database aside, makes `target`'s the current one and remembers its account for the
/// next logon. When the database cannot be swapped nothing is remembered, the player is told, and false.
bool switch_to_account(const struct_switch_target& target);

/// The answer code of a binding whose phone or WeChat account already belongs to another user.
inline constexpr int kBoundElsewhere = 1001;

/// The reply of a forced binding (subject e.g. "获取手机强制绑定回馈"): switches to the account it names, starts a
/// new logon and says `done_text`. A refusal with kBoundElsewhere goes to `bound_elsewhere` with its message;
/// any other failure is shown.
void finish_forced_binding(engine::HttpResponse* response, const std::string& subject, const std::string& done_text,
                           const std::function<void(const std::string&)>& bound_elsewhere);

} // namespace account
