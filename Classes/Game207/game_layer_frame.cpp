// The controller's frame side: frame and scene messages, chat, leaving, the dismiss vote, reconnecting,
// invitations and the notifications of the shared panels.
#include <cstdio>
#include <cstdlib>

#include "Game207/chat/chat_layer.h"
#include "Game207/chat/chat_layer2.h"
#include "Game207/game_layer.h"
#include "Game207/game_records.h"
#include "Game207/invitations.h"
#include "Game207/rules/game_data.h"
#include "Game207/table_messages.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/clock_node.h"
#include "Game207/widgets/end_layer.h"
#include "core/channel/web_socket.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/render/render_texture.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/game_prop_layer.h"
#include "table/look_on_node.h"
#include "table/scroll_text_game_node.h"
#include "table/table_panel_calls.h"
#include "ui/dialog_layer.h"
#include "ui/loading_layer.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

namespace Game207 {
namespace {

constexpr const char* kTitle = "提示";
// The room text fills the first 128 bytes of the scene payload. It is GBK, in which a Chinese
// character takes two bytes, so at most 64 of them fit.
constexpr std::size_t kRoomInfoBytes = 128;
// Added once to the whole width, not on each side: a text 180 wide gets a background 200 wide.
constexpr float kRoomInfoMargin = 20;
// A bit and not a value: types 4 and 5 both open a box, while type 3 gives a toast.
constexpr int kSystemMessageBox = 0x4;
constexpr const char* kMsgFriendRedFlag = "MSG_UPDATE_FRIEND_RED_FLAG";
constexpr const char* kMsgInvite = "INVITEMESSAGE";
// A printf format: OnClickShare must pass the names first and the number second, as a C string and
// an int.
constexpr const char* kShareText = "我在【临屿麻将】中胡出了 %s 共 %d 番的霸气牌，快来超越我吧！";
constexpr const char* kSharePage = "/Weixin/share/?{KINDID}&{AREAID}&{CHANNELID}&{VERSION}&{KEYWORD}";
// The address already contains a question mark, so OnClickWeixinInvite can append its own
// parameter with an ampersand.
constexpr const char* kInvitePage = "/Weixin/invite/?{KINDID}&{AREAID}&{CHANNELID}&{VERSION}&{KEYWORD}";
constexpr const char* kSharePicture = "res/scene_room/wx_share.png";

} // namespace

/// Dialogs go over the whole scene, the toolbar included, which may still be open when one comes.
engine::Node* GameLayer::dialog_host() { return parent() ? parent() : this; }

// ---- Frame and scene messages ---------------------------------------------------------------------------------

int GameLayer::on_frame_message(int sub, unsigned char* data, int size) {
    // The base class handles every sub first, and its result is what the caller gets. The cases
    // below add what the table shows and do not change that answer.
    const int handled = class_game_frame::on_frame_message(sub, data, size);
    const wire_bytes payload = wire::payload_of(data, size);
    switch (sub) {
        case SUB_GF_GIFT:
            // The reader yields nothing for a payload it cannot read, and the gift is then
            // skipped.
            if (const auto thrown = read_prop_thrown(payload)) {
                play_gift(thrown->chair_id, thrown->target_chair_id, thrown->prop_id);
            }
            break;
        case SUB_GF_ASK_LOOK:
            if (look_red_point_) look_red_point_->set_visible(true);
            break;
        case SUB_GF_DISSOLVE:
            if (const auto notice = read_dissolve_notice(payload)) {
                const std::string text = class_tools::gbk2utf(notice->text, true);
                // The dialog hangs on the parent when there is one, so it may outlive this layer.
                // The buttons therefore hold a weak pointer and do nothing once the layer is gone.
                engine::WeakPtr<GameLayer> self(this);
                // A nonzero vote means an answer is wanted, so both buttons reply: 0 to play on, 1
                // to dissolve. With zero the same two buttons offer a choice: playing on sends
                // nothing, and dissolving sends a new request.
                if (notice->vote != 0) {
                    DialogLayer::ShowDialogLayer(
                        dialog_host(),
                        text,
                        "继续游戏",
                        "解散游戏",
                        [self](int, void*) {
                            if (auto* layer = self.get()) layer->send_resp_diss(0);
                        },
                        [self](int, void*) {
                            if (auto* layer = self.get()) layer->send_resp_diss(1);
                        },
                        0,
                        nullptr);
                } else {
                    DialogLayer::ShowDialogLayer(
                        dialog_host(),
                        text,
                        "继续游戏",
                        "解散游戏",
                        nullptr,
                        [self](int, void*) {
                            if (auto* layer = self.get()) layer->send_req_diss();
                        },
                        0,
                        nullptr);
                }
            }
            break;
        case SUB_GF_DISSOLVE_ANSWER:
            // Only a refusal, answer 0, is reported. The optional is tested before its field is
            // read, so an unreadable payload ends here.
            if (const auto answer = read_dissolve_answer(payload); answer && answer->answer == 0) {
                const tagUserData* user = get_user_data_by_user_id(static_cast<int>(answer->user_id));
                const std::string name =
                    user ? room().get_nickname(static_cast<int>(user->user_id)) : std::to_string(answer->user_id);
                char text[256];
                // Writes at most 255 bytes and the closing zero, so a very long nickname shortens
                // the sentence and cannot overrun the buffer.
                std::snprintf(text, sizeof(text), "玩家 [%s] 拒绝了解散房间请求", name.c_str());
                class_tools::show_messagebox(text, kTitle, 0);
            }
            break;
        default:
            break;
    }
    return handled;
}

int GameLayer::on_game_scene_message(int game_status, bool look_mode, unsigned char* data, int size) {
    engine::log("on_game_scene_message status=%d,look=%d,size=%d", game_status, look_mode ? 1 : 0, size);
    // Stored before UpdateButton runs, so that the buttons are set from the new status. The
    // qualified name reaches the frame's setter and bypasses this class's override.
    class_game_frame::set_game_status(game_status);
    UpdateButton();
    const std::string info =
        class_tools::gbk2utf(wire::read_text(wire::payload_of(data, size), 0, kRoomInfoBytes), true);
    // Shared by the two known statuses. The text is set before the background is resized, because
    // the new width is read from the text widget.
    auto show_info = [&] {
        if (room_info_) room_info_->set_text(info);
        if (room_info_back_ && room_info_) {
            room_info_back_->set_content_size(
                {room_info_->content_size().width + kRoomInfoMargin, room_info_back_->content_size().height});
            room_info_back_->set_visible(true);
        }
    };
    if (game_status == kGameStatusFree) {
        engine::Director::instance().audio().play_music("sound/Music/Ready.mp3", true);
        show_info();
        // Sent in the free state only; a scene that arrives during a hand gets no such reply here.
        send_game(SUB_C_SCENE_ANSWER, write_int(2));
    } else if (game_status == kGameStatusPlaying) {
        engine::Director::instance().audio().play_music("sound/Music/InGame.mp3", true);
        show_info();
        // Copies each seated player's name and record by value, so the table data stays readable
        // after the room drops the user. An empty chair is skipped and its entry is left as it
        // was.
        for (int chair = 0; chair < GAME_PLAYER; ++chair) {
            if (const tagUserData* user = get_user_data(chair)) {
                g_GameData.strNickNames[chair] = room().get_nickname(static_cast<int>(user->user_id));
                g_GameData.stUsers[chair] = *user;
            }
        }
    }
    return 1;
}

int GameLayer::on_game_message(int sub, unsigned char* data, int size) {
    // The dispatcher gets the table data to update and this layer as the screen to show it on, so
    // what a message means is decided there and not here.
    dispatch_game_message(sub, wire::payload_of(data, size), g_GameData, *this);
    return 1;
}

// ---- Chat and system messages ---------------------------------------------------------------------------------

int GameLayer::on_game_user_chat(tagUserData* user, const char* text) {
    if (!user || !text) return 1;
    const std::string utf8 = class_tools::gbk2utf(text, true);
    // The chair display is for players; what a watcher says goes to the chat page alone.
    if (user->user_status != kUserStatusLookOn) ShowChat(user->chair_id, utf8);
    // The page is tested as well as the layer, since either may not exist yet; the line is then
    // not kept for later.
    if (chat_layer_ && chat_layer_->chat_page()) chat_layer_->chat_page()->AddChat(user, utf8);
    return 1;
}

int GameLayer::on_system_message(int type, const char* text) {
    // A null text is turned into an empty string before the conversion, so the box or toast still
    // appears, just blank.
    const std::string utf8 = class_tools::gbk2utf(text ? text : "", true);
    if (type & kSystemMessageBox) {
        class_tools::show_messagebox(utf8, kTitle, 0);
    } else {
        ShowToast(utf8, 5);
    }
    return 1;
}

// ---- Leaving --------------------------------------------------------------------------------------------------

void GameLayer::LeaveGame() {
    const int own = g_GameData.GetMyChair();
    const tagUserData* self = get_self_user_data();
    // The chair can be GAME_PLAYER or more when the user has no seat. The test keeps the index
    // inside the array and takes such a user as not having won.
    const int hu = own < GAME_PLAYER ? g_GameData.cbHuState[own] : 0;
    engine::log("Leave Game chair=%d, status=%d, hu=%d", own, self ? self->user_status : 0, hu);
    // A friend room is asked about for the whole series, between hands too, until the round has
    // ended. Watchers skip both questions because nobody waits for them.
    if (in_friend_room() && !g_GameData.bRoundEnd && !is_watching()) {
        // With one hand played the series is under way, and the player is only warned. With none
        // played, the player chooses between keeping the room and dissolving it.
        if (room().m_private_table.played_count != 0) {
            class_tools::show_messagebox(kLeaveSeriesText, kTitle, 1, this, &GameLayer::on_btn_return_ok);
        } else {
            engine::WeakPtr<GameLayer> weak(this);
            DialogLayer::ShowDialogLayer(
                dialog_host(),
                kKeepTableText,
                "保留房间",
                "解散房间",
                [weak](int tag, void* data) {
                    // Keeping the room still leaves the table, by the same path as a confirmed
                    // leave.
                    if (auto* layer = weak.get()) layer->on_btn_return_ok(tag, data);
                },
                [weak](int, void*) {
                    // Only sends the request; the player stays at the table until something else
                    // closes it.
                    if (auto* layer = weak.get()) layer->send_req_diss();
                },
                0,
                nullptr);
        }
        return;
    }
    // Outside friend rooms the warning is for a player whose hand still runs. Once cbHuState is
    // nonzero the player has won, and leaves without being asked.
    if (!in_friend_room() && get_game_status() == kGameStatusPlaying && hu == 0 && !is_watching()) {
        class_tools::show_messagebox(kLeaveInHandText, kTitle, 1, this, &GameLayer::on_btn_return_ok);
        return;
    }
    // Unquestioned leaving goes through leave_game, while confirmed and forced exits use
    // close_game.
    leave_game();
    leave_to_lobby();
}

void GameLayer::on_btn_return_ok(int, void*) {
    close_game();
    leave_to_lobby();
}

void GameLayer::ActionLeaveTable() { on_btn_return_ok(0, nullptr); }

void GameLayer::leave_to_lobby() {
    // Once: a close that follows a leave must not build a second lobby. The scene goes on the next turn, since
    // the caller may still be inside this layer's handlers.
    if (leaving_) return;
    leaving_ = true;
    // The posted function captures nothing, so it can still run if this layer has been destroyed
    // by then.
    engine::Director::instance().post([] { ui::open_lobby_scene(); });
}

void GameLayer::OnClickDiss(Ref*) {
    // The dialog can outlive the layer here too. Its first button has no callback, so playing on
    // sends nothing to the server.
    engine::WeakPtr<GameLayer> weak(this);
    DialogLayer::ShowDialogLayer(
        dialog_host(),
        "是否申请解散房间？",
        "继续游戏",
        "申请解散",
        nullptr,
        [weak](int, void*) {
            if (auto* layer = weak.get()) layer->send_req_diss();
        },
        0,
        nullptr);
}

void GameLayer::OnClock() {
    engine::log("OnClock");
    if (!clock_node_ || clock_node_->kind() != kReadyClock) return;
    // Friends wait for each other: a friend room never sends a player away; its clock stays in view at 0.
    if (in_friend_room()) {
        clock_node_->set_visible(true);
        return;
    }
    // While the result panel is open its own ready button stands for the table's hidden one.
    const tagUserData* self = get_self_user_data();
    // Status 2 counts as unready and status 3 does not. Without an own user record this is false,
    // so the result panel alone cannot send anyone away.
    const bool unready = self != nullptr && self->user_status < kUserStatusReady;
    const bool ready_offered =
        (button_ready_ && button_ready_->visible()) || (end_layer_ && end_layer_->visible() && unready);
    // Leaves as a forced close does: first the message, then the frame, then the lobby.
    if (ready_offered) on_game_close(kReadyTimeoutText);
}

// ---- Connection -----------------------------------------------------------------------------------------------

void GameLayer::on_socket_close(std::string) {
    ShowToast("网络连接断开，尝试重新连接...", 5);
    // The layer passes itself as the room callback, so the progress comes back through
    // on_enter_room_start, on_enter_room_finish and StartGame. The views stay up meanwhile.
    re_enter_game(this);
}

void GameLayer::on_socket_timeout(std::string) {
    ShowToast("网络连接超时，尝试重新连接...", 5);
    re_enter_game(this);
}

void GameLayer::on_enter_room_start() {
    // The loading panel is looked up at each call and may be missing; the reconnect goes on
    // without it.
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(true, "正在进入游戏房间...", 10);
}

void GameLayer::on_enter_room_finish(int code, std::string text, int) {
    // Hidden for every code before the result is looked at, so that the panel does not stay up
    // after a failure.
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(false, "", 0);
    // Codes 1, 2 and 4 show the text that came with them and 0 shows a toast. Another code, such
    // as 3, only hides the loading panel.
    if (code == 1 || code == 2 || code == 4) {
        class_tools::show_messagebox(text, kTitle, 0);
    } else if (code == 0) {
        ShowToast("正在进入游戏...", 5);
    }
}

void GameLayer::StartGame() {
    ShowToast("重新连接游戏成功", 5);
    // What the lost connection left standing: a played tile whose flight never came and an offer the table has
    // since acted on. The replay that follows the attach shows the tile where it lies and any offer still open.
    if (mah_layer_) {
        mah_layer_->PlayingMahDrop();
        mah_layer_->SetSelectMode(false);
    }
    // The shared state is cleared together with the views. Otherwise the table data would still
    // allow a play or an action that belongs to the lost connection.
    g_GameData.cbCanPlay = 0;
    g_GameData.nActionMask = 0;
    if (action_node_) action_node_->Clear();
    if (LoadingLayer* loading = ui::lobby_loading(this)) loading->ShowLoading(false, "", 0);
    // Attaching comes after the clearing. The other way round, an offer brought back by the replay
    // could be wiped by the lines above.
    room().set_game_frame_callback(this);
}

void GameLayer::on_game_close(std::string text) {
    // The text is shown before the frame closes, and the lobby scene is only posted by the last
    // call, so all three steps run on a living layer.
    if (!text.empty()) class_tools::show_messagebox(text, kTitle, 0);
    close_game();
    leave_to_lobby();
}

// ---- Invitations ----------------------------------------------------------------------------------------------

std::string GameLayer::invitation_param() const {
    // The const is cast away to call the frame's getters from a const method; the layer itself is
    // only read.
    auto* self = const_cast<GameLayer*>(this);
    const struct_room_data room_data = self->get_room_data();
    InvitationSeat seat;
    seat.kind_id = room_data.kind_id;
    seat.room_id = room_data.room_id;
    seat.user_id = self->room().get_self_user_id();
    seat.table_id = self->get_server_data().table_id;
    seat.chair_id = self->get_server_data().chair_id;
    seat.invite_chair = invite_chair_;
    // Outside a friend room the table number keeps its default, so the invitation then names the
    // table by its ids alone.
    if (in_friend_room()) seat.table_number = std::string(wire::text_of(self->room().m_private_table.table_number));
    // The namespace is needed: inside the class the plain name finds this method, which takes no
    // argument.
    return Game207::invitation_param(seat);
}

void GameLayer::InviteFriend(const std::string& user_ids) {
    if (!g_the_web_socket.ws_connected()) return;
    const struct_room_data room_data = get_room_data();
    // The game and room ids stand in the command itself, while the seat details travel in the
    // parameter string.
    g_the_web_socket.ws_send_text(
        friend_invite_command(room_data.kind_id, room_data.room_id, invited_user_ids(user_ids), invitation_param()));
}

void GameLayer::OnClickWeixinInvite() {
    // The parameter is appended after make_url2 has run, so the seat data does not pass through
    // that call.
    const std::string address =
        g_the_global_data.make_url2(g_the_global_data.file_host + kInvitePage) + "&param=" + invitation_param();
    g_the_global_data.need_tick = 0;
    const std::string own = room().get_nickname(room().get_self_user_id());
    const std::string title = own + "：麻将邀请";
    std::string description = "您的好友邀请您一起打牌 点击进入牌桌";
    if (in_friend_room()) {
        // For table 123456 the text starts with 房间号：123456， and goes on with the room info, or
        // stops there when the widget is missing.
        description = "房间号：" + std::string(wire::text_of(room().m_private_table.table_number)) + "，" +
                      (room_info_ ? room_info_->text() : std::string());
    }
    class_tools::wx_invite(title, description, address, kSharePicture);
}

// ---- Share and capture ----------------------------------------------------------------------------------------

void GameLayer::OnClickShare(Ref*) {
    const int own = g_GameData.GetMyChair();
    // Without a seat there is no fan mask to read, and the index would run past the array. The
    // click then ends with neither share nor sound.
    if (own >= GAME_PLAYER) return;
    const std::uint64_t mask = g_GameData.stGameEnd2.llFanMask[own];
    // Needed as GetFanNum's second argument; the share text uses only the returned number.
    std::uint16_t largest = 0;
    const std::string names = class_tools::gbk2utf(fan_type_.GetFanName(mask), true);
    char text[512];
    // The names can be long, so the text is cut to fit the 512 bytes. The same string then serves
    // as both title and description.
    std::snprintf(text, sizeof(text), kShareText, names.c_str(), static_cast<int>(fan_type_.GetFanNum(mask, largest)));
    const std::string address = g_the_global_data.make_url2(g_the_global_data.file_host + kSharePage);
    class_tools::wx_share_url(text, text, address, kSharePicture);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickCapture(Ref*) {
    // Hidden before the scene is rendered, so that the button is not in the picture. It comes back
    // whether or not the capture worked, and the toast is shown after that, so it is not in the
    // picture either.
    if (button_capture_) button_capture_->set_visible(false);
    engine::Director& director = engine::Director::instance();
    engine::RenderTexture picture(director.visible_size());
    engine::FileUtils& files = director.files();
    // The file name is fixed, so each capture replaces the one before it.
    const std::string path = files.writable_path() + "screen.png";
    // The chain stops at the first failure: without a running scene nothing is rendered, and
    // without a render nothing is saved. The gallery is called only for a file that was written.
    const bool saved = director.running_scene() && picture.render(director.running_scene()) && picture.save_png(path);
    if (button_capture_) button_capture_->set_visible(true);
    if (saved) {
        class_tools::save_pic_to_gallery(path);
        ShowToast("截图成功，请到相册里面查看", 5);
    } else {
        ShowToast("截图失败", 5);
    }
    ui::play_effect(ui::kSoundButton);
}

// ---- Notifications --------------------------------------------------------------------------------------------

void GameLayer::observe() {
    engine::NotificationCenter& center = engine::Director::instance().notifications();
    // The handlers capture a bare this, so the registrations must not outlive the layer. The first
    // argument marks them as belonging to it.
    center.add_observer(this, kMsgFriendRedFlag, [this](void*) {
        if (friend_red_point_) friend_red_point_->set_visible(g_the_global_data.friend_red_flags != 0);
    });
    center.add_observer(this, kMsgInvite, [](void*) {
        // The invite panel comes with the friends panel; until then nothing at this table posts it.
        engine::log("INVITEMESSAGE: no invite panel at this table");
    });
    center.add_observer(this, kMsgLookOn, [this](void* object) {
        // The pointer arrives as void* and is cast to engine::Ref first, because a dynamic_cast
        // cannot start from void*. An object of another class becomes null and the notification is
        // ignored.
        if (auto* row = dynamic_cast<LookOnNode*>(static_cast<engine::Ref*>(object))) answer_look_on_row(*this, *row);
    });
    center.add_observer(this, kMsgGamePropSend, [this](void* object) {
        if (auto* page = dynamic_cast<GamePropLayer*>(static_cast<engine::Ref*>(object))) {
            send_prop_of_page(*this, *page, false, toast_layer_);
        }
    });
    center.add_observer(this, kMsgGamePropSendAll, [this](void* object) {
        if (auto* page = dynamic_cast<GamePropLayer*>(static_cast<engine::Ref*>(object))) {
            // Differs from the handler above by the true flag alone: the same page is sent to the
            // whole table and not to one player.
            send_prop_of_page(*this, *page, true, toast_layer_);
        }
    });
    center.add_observer(this, kMsgUpdateNewBroadcast, [this](void* object) { on_broadcast(object); });
    // A click on the scrolling line opens the broadcast panel.
    center.add_observer(this, kMsgOnScrollItemClick, [this](void*) { broadcast_.open(ui::kPanelOpen); });
    center.add_observer(this, kMsgFinishPlayBroadcast, [this](void*) {
        if (marquee_) marquee_->ShowNode(false);
    });
}

void GameLayer::on_broadcast(void* object) {
    auto* notify = dynamic_cast<NotifyData*>(static_cast<engine::Ref*>(object));
    // The cast is unchecked: whoever posts this notification must put a struct_broadcast_data into
    // the data field, and it has to live until this call returns.
    const auto* line = notify ? static_cast<const struct_broadcast_data*>(notify->data) : nullptr;
    if (!line || !marquee_) return;
    // User id 0 marks a system line, shown in red with a fixed prefix. Another id is a player's
    // line, shown in white after the nickname.
    if (line->userid != 0) {
        marquee_->AddText(line->nick + " 说：" + line->msg, engine::Color3B::white());
    } else {
        marquee_->AddText("【系统消息】" + line->msg, engine::Color3B{255, 0, 0});
    }
    // Shown only once a line has been added; the notification that playing has finished hides it
    // again.
    marquee_->ShowNode(true);
}

} // namespace Game207
