#pragma once
// What the account panels share: the signed API request whose reply reaches a panel only while it lives, the
// message box of the panels, and the switch to another account that a forced binding ends in.
#include <functional>
#include <map>
#include <string>

#include "core/data/global_data.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "ui/panel.h"

namespace account {

/// A signed GET of the v2 API; the reply goes to `on_reply` of `panel` if the panel is still alive then.
template <typename T>
void send_api_get(T* panel, const std::string& path, const std::map<std::string, std::string>& params,
                  void (T::*on_reply)(engine::HttpResponse*)) {
    engine::HttpRequest request;
    request.url = g_the_global_data.make_url(path, params, "GET", "v2");
    request.method = engine::HttpMethod::Get;
    request.on_response = [target = engine::WeakPtr<T>(panel), on_reply](engine::HttpResponse* response) {
        if (T* p = target.get()) (p->*on_reply)(response);
    };
    engine::HttpClient::getInstance().send(std::move(request));
}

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
