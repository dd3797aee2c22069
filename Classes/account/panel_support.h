#pragma once
// What the account panels share: building from the layout byte cache, the message box of the panels, and the
// echo of a text field.
#include <functional>
#include <map>
#include <string>

#include "core/data/global_data.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "ui/panel.h"

class InputDisplayerLayer;
class LoadingLayer;

namespace account {

/// Builds a panel from the layout byte cache entry of `path`; without an entry (no preload ran) from the file.
template <typename T>
engine::RefPtr<T> create_from_cache(const std::string& path) {
    auto cached = g_the_global_data.layout_cache.lookup(path);
    if (cached && !cached->empty()) return T::create_from_bytes(std::string(cached->begin(), cached->end()), path);
    engine::log("%s is not in the layout cache: built from its file", path.c_str());
    return T::create_from_file(path);
}

/// The message box with the title "提示" and one button.
void show_message(const std::string& text);

/// A text field's IME event: 0 the keyboard opened (echo shown for the field, its text set), 1 closed (echo
/// hidden), 2 and 3 a character inserted or deleted (text set). What the field shows goes to the echo, so a
/// password stays masked.
void echo_input(InputDisplayerLayer* echo, engine::Ref* sender, int event);

/// A panel's own input echo, added to `host` hidden; null when it cannot be built.
InputDisplayerLayer* add_hidden_echo(engine::Node* host);
/// A panel's own spinner-only loading overlay, added to `host` hidden above the echo; null when it cannot be built.
LoadingLayer* add_hidden_tiny_loading(engine::Node* host);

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
