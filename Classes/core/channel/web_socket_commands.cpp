// The commands the channel handles itself before it offers them to their listener.
#include <algorithm>
#include <ctime>
#include <string>

#include "core/channel/face_manager.h"
#include "core/channel/game_history_plan.h"
#include "core/channel/web_socket.h"
#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace {
constexpr const char* kMessageBoxTitle = "提示";
void log_mistyped(const std::string& cmd, const ws_mistyped& mistyped) {
    if (!mistyped.empty()) engine::log("websocket %s: %s", cmd.c_str(), ws_mistyped_text(mistyped).c_str());
}

rapidjson::Value* object_member(rapidjson::Document& doc, const char* key) {
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}
} // namespace

void class_web_socket::handle_builtin(const std::string& cmd, const std::string& text, rapidjson::Document& doc,
                                      rapidjson::Value*& value) {
    if (cmd == kWsCmdRelogin) {
        handle_relogin();
    } else if (cmd == kWsCmdUserData) {
        handle_user_data(doc);
        value = object_member(doc, "userdata");
    } else if (cmd == kWsCmdNotice) {
        handle_notice(doc);
        value = object_member(doc, "notice");
    } else if (cmd == kWsCmdHeart) {
        handle_heart(doc, text);
    } else if (cmd == kWsCmdGameHistory) {
        handle_game_history(doc);
    } else if (cmd == kWsCmdLobbyChat) {
        handle_lobby_chat(doc);
    }
}

void class_web_socket::handle_relogin() {
    m_bReconnect = false;
    class_tools::show_messagebox(kWsReloginQuestion, kMessageBoxTitle, 1, this, &class_web_socket::on_btn_relogin);
}

void class_web_socket::handle_user_data(rapidjson::Document& doc) {
    const struct_ws_user_data data = read_ws_user_data(doc);
    log_mistyped(kWsCmdUserData, data.mistyped);
    class_global_data& global = g_the_global_data;
    global.set_self_gift(data.gift);
    global.set_self_ticket(data.ticket);
    global.set_self_position(data.position);
    if (data.diamond) global.set_self_diamond(*data.diamond);
    if (data.pay) global.user_data.pay = *data.pay;
    if (global.user_data.user_right & kUserRightUploadedFace) g_the_face_manager.GetUserFace(global.user_data.user_id);
}

void class_web_socket::handle_notice(rapidjson::Document& doc) {
    const struct_ws_notice notice = read_ws_notice(doc);
    log_mistyped(kWsCmdNotice, notice.mistyped);
    class_global_data& global = g_the_global_data;
    if (notice.gift != global.get_self_gift()) global.set_self_gift(notice.gift);
    if (notice.gold != global.get_self_gold()) global.set_self_gold(notice.gold);
    if (notice.ticket != global.get_self_ticket()) global.set_self_ticket(notice.ticket);
    if (notice.diamond && *notice.diamond != global.get_self_diamond()) global.set_self_diamond(*notice.diamond);
    if (notice.pay) global.user_data.pay = *notice.pay;
}

void class_web_socket::handle_heart(rapidjson::Document& doc, const std::string& text) {
    const struct_ws_heart heart = read_ws_heart(doc);
    log_mistyped(kWsCmdHeart, heart.mistyped);
    if (heart.delay) g_the_global_data.delay = *heart.delay / 2;
    ws_send_text(text);
}

void class_web_socket::handle_game_history(rapidjson::Document& doc) {
    const struct_ws_game_history history = read_ws_game_history(doc);
    log_mistyped(kWsCmdGameHistory, history.mistyped);
    class_global_data& global = g_the_global_data;
    const struct_game_history_plan plan = plan_game_history(history.records, global.bills, std::time(nullptr));
    for (const struct_game_history_step& step : plan.steps) {
        switch (step.kind) {
            case struct_game_history_step::add_bill:
                global.add_game_his(step.bill);
                global.bills.push_back(step.bill);
                std::stable_sort(global.bills.begin(), global.bills.end(), [](const auto& a, const auto& b) {
                    return a.gametime < b.gametime;
                });
                break;
            case struct_game_history_step::close_round:
                global.del_game_round(step.key);
                break;
            case struct_game_history_step::open_round:
                // One row per round, however often the service names it.
                global.del_game_round(step.key);
                global.add_game_round(step.key, step.table_number);
                break;
        }
    }
    engine::Director::instance().notifications().post(kMsgUpdateBill);
}

void class_web_socket::handle_lobby_chat(rapidjson::Document& doc) {
    struct_ws_lobby_chat chat = read_ws_lobby_chat(doc);
    log_mistyped(kWsCmdLobbyChat, chat.mistyped);
    if (chat.rescode != 0) {
        class_tools::show_messagebox(chat.resmsg, kMessageBoxTitle, 0);
        return;
    }
    if (chat.chat) {
        g_the_global_data.add_broadcast_data(*chat.chat);
        NotifyData data(-1, &*chat.chat);
        engine::Director::instance().notifications().post(kMsgUpdateNewBroadcast, &data);
    }
}
