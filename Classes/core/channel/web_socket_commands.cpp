// The commands the channel handles itself before it offers them to their listener.
#include <algorithm>
#include <ctime>

#include "core/channel/face_manager.h"
#include "core/channel/game_history_plan.h"
#include "core/channel/web_socket.h"
#include "core/channel/ws_messages.h"
#include "core/channel/ws_readers.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/scene/director.h"

namespace {
constexpr const char* kMessageBoxTitle = "提示";
} // namespace

bool class_web_socket::handle_builtin(const std::string& cmd, const std::string& text, rapidjson::Document& doc,
                                      rapidjson::Value*& value) {
    if (cmd == kWsCmdRelogin) {
        handle_relogin();
        return true;
    }
    if (cmd == kWsCmdUserData) {
        if (!handle_user_data(doc)) return false;
        value = &doc["userdata"];
        return true;
    }
    if (cmd == kWsCmdNotice) {
        if (!handle_notice(doc)) return false;
        value = &doc["notice"];
        return true;
    }
    if (cmd == kWsCmdHeart) return handle_heart(doc, text);
    if (cmd == kWsCmdGameHistory) return handle_game_history(doc);
    if (cmd == kWsCmdLobbyChat) return handle_lobby_chat(doc);
    return true;
}

void class_web_socket::handle_relogin() {
    m_bReconnect = false;
    class_tools::show_messagebox(kWsReloginQuestion, kMessageBoxTitle, 1, this, &class_web_socket::on_btn_relogin);
}

bool class_web_socket::handle_user_data(rapidjson::Document& doc) {
    std::optional<struct_ws_user_data> data = read_ws_user_data(doc);
    if (!data) return false;
    class_global_data& global = g_the_global_data;
    global.set_self_gift(data->gift);
    global.set_self_ticket(data->ticket);
    global.set_self_position(data->position);
    if (data->diamond) global.set_self_diamond(*data->diamond);
    if (data->pay) global.user_data.pay = *data->pay;
    if (global.user_data.user_right & kUserRightUploadedFace) g_the_face_manager.GetUserFace(global.user_data.user_id);
    return true;
}

bool class_web_socket::handle_notice(rapidjson::Document& doc) {
    std::optional<struct_ws_notice> notice = read_ws_notice(doc);
    if (!notice) return false;
    class_global_data& global = g_the_global_data;
    if (notice->gift != global.get_self_gift()) global.set_self_gift(notice->gift);
    if (notice->gold != global.get_self_gold()) global.set_self_gold(notice->gold);
    if (notice->ticket != global.get_self_ticket()) global.set_self_ticket(notice->ticket);
    if (notice->diamond && *notice->diamond != global.get_self_diamond()) global.set_self_diamond(*notice->diamond);
    if (notice->pay) global.user_data.pay = *notice->pay;
    return true;
}

bool class_web_socket::handle_heart(rapidjson::Document& doc, const std::string& text) {
    std::optional<struct_ws_heart> heart = read_ws_heart(doc);
    if (!heart) return false;
    if (heart->delay) g_the_global_data.delay = *heart->delay / 2;
    ws_send_text(text);
    return true;
}

bool class_web_socket::handle_game_history(rapidjson::Document& doc) {
    std::optional<std::vector<struct_ws_game_record>> records = read_ws_game_history(doc);
    if (!records) return false;
    class_global_data& global = g_the_global_data;
    const struct_game_history_plan plan = plan_game_history(*records, global.bills, std::time(nullptr));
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
    return true;
}

bool class_web_socket::handle_lobby_chat(rapidjson::Document& doc) {
    std::optional<struct_ws_lobby_chat> chat = read_ws_lobby_chat(doc);
    if (!chat) return false;
    if (chat->rescode != 0) {
        class_tools::show_messagebox(chat->resmsg, kMessageBoxTitle, 0);
        return true;
    }
    if (chat->chat) {
        g_the_global_data.add_broadcast_data(*chat->chat);
        NotifyData data(-1, &*chat->chat);
        engine::Director::instance().notifications().post(kMsgUpdateNewBroadcast, &data);
    }
    return true;
}
