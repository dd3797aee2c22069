#include "account/panel_support.h"

#include "core/data/api_reply.h"
#include "core/tools/class_tools.h"
#include "ui/scene_router.h"

namespace account {

void show_message(const std::string& text) { class_tools::show_messagebox(text, "提示", 0); }

bool switch_to_account(const struct_switch_target& target) {
    if (!g_the_global_data.switch_db(target.user_id)) {
        // The old user's file is still the current one: remembering the new account in it would mix the two.
        engine::log("switch_db(%d) failed", target.user_id);
        show_message("切换帐号失败，请重试");
        return false;
    }
    g_the_global_data.set_local_accout(target.account, target.password);
    return true;
}

void finish_forced_binding(engine::HttpResponse* response, const std::string& subject, const std::string& done_text,
                           const std::function<void(const std::string&)>& bound_elsewhere) {
    struct_switch_target target;
    struct_reply_outcome outcome =
        read_api_reply(response, reply_texts_for(subject), [&](class_json_reader& data, class_json_reader&) {
            target.user_id = data.integer("UserID");
            target.account = data.text("RegAccounts");
            target.password = data.text("LogonPass");
            if (target.user_id <= 0 || target.account.empty()) data.fail();
        });
    if (outcome.failure == reply_failure::refused && outcome.rescode == kBoundElsewhere) {
        bound_elsewhere(outcome.resmsg);
        return;
    }
    if (!outcome.ok()) {
        show_reply_failure(outcome);
        return;
    }
    if (!switch_to_account(target)) return;
    ui::open_logon_scene();
    show_message(done_text);
}

} // namespace account
