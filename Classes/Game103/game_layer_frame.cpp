// The controller's frame side: frame and scene messages, chat, system messages, leaving, and the table's social
// extras (bubbles, phrases, emotions, props, marquee, capture, head taps).
#include "Game103/chat/chat_layer.h"
#include "Game103/chat/chat_layer2.h"
#include "Game103/chat/chat_node.h"
#include "Game103/chat/table_sounds.h"
#include "Game103/game_layer.h"
#include "Game103/game_records.h"
#include "Game103/rules/game_data.h"
#include "Game103/table_messages.h"
#include "Game103/widgets/head_node.h"
#include "core/channel/web_socket.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/tools/class_tools.h"
#include "engine/render/render_texture.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "table/game_animation_layer.h"
#include "table/game_prop_layer.h"
#include "table/scroll_text_game_node.h"
#include "table/table_panel_calls.h"
#include "ui/scene_router.h"
#include "ui/toast_layer.h"

namespace Game103 {
namespace {

constexpr const char* kTitle = "提示";
// A bit of the message type, tested with a mask and not compared as a whole. Type 6 contains it (6
// & 4 = 4) and opens a box; type 3 does not (3 & 4 = 0) and becomes a toast.
constexpr int kSystemMessageBox = 0x4;
constexpr int kBubbleSeconds = 5;
constexpr int kToastSeconds = 5;
constexpr float kEmotionScale = 1.0f;
constexpr int kEmotionZ = 1;

// Only converts. A negative view would become a very large index, so the callers check the range
// first.
std::size_t at(int view) { return static_cast<std::size_t>(view); }

} // namespace

// ---- Frame and scene messages ---------------------------------------------------------------------------------

int GameLayer::on_frame_message(int sub, unsigned char* data, int size) {
    // The base class sees the message first, whatever it is. A gift is then passed on as well,
    // with this layer as the screen that shows it.
    class_game_frame::on_frame_message(sub, data, size);
    if (sub == FRAME_SEND_GIFT) dispatch_frame_gift(wire::payload_of(data, size), *this);
    return 1;
}

// Takes only the status from the scene message and leaves its payload unread. The status is stored
// before the start buttons are refreshed, so the refresh can't run against the old one, and the
// answer to the server goes out last.
int GameLayer::on_game_scene_message(int game_status, bool look_mode, unsigned char*, int) {
    engine::log("gamestate=>int_game_status:%d", game_status);
    engine::log("userdat=>look_user:%d", look_mode ? 1 : 0);
    class_game_frame::set_game_status(game_status);
    UpdataButton();
    send_game(SUB_C_SCENE_ANSWER, write_scene_answer());
    return 1;
}

// Bytes and size are wrapped together, then handed over with the round's data and this layer as
// the screen. What the message changes on the table comes back through the TableScreen overrides.
// The result is 1 whether or not the number was known.
int GameLayer::on_game_message(int sub, unsigned char* data, int size) {
    dispatch_game_message(sub, wire::payload_of(data, size), *GameData::getInstance(), *this);
    return 1;
}

// The text arrives in GBK and is converted before it is shown. A null text is treated as an empty
// one.
int GameLayer::on_system_message(int type, const char* text) {
    const std::string utf8 = class_tools::gbk2utf(text ? text : "", true);
    if (type & kSystemMessageBox) {
        class_tools::show_messagebox(utf8, kTitle, 0);
    } else {
        ShowToast(utf8, kToastSeconds);
    }
    return 1;
}

// ---- Leaving --------------------------------------------------------------------------------------------------

void GameLayer::OnBtnExitClick() {
    // Status 100 and above asks first if the player has a seat in the round; status 99 and below,
    // or a watcher, leaves at once. After the question nothing more happens here, as the rest is
    // done by the confirmation.
    if (get_game_status() > 99 && !watching()) {
        class_tools::show_messagebox(kLeaveInRoundText, kTitle, 1, this, &GameLayer::on_btn_return_ok);
        return;
    }
    leave_game();
    leave_to_lobby();
}

// Runs only after the player has confirmed. It calls close_game, where the exit without a question
// calls leave_game.
void GameLayer::on_btn_return_ok(int, void*) {
    close_game();
    leave_to_lobby();
}

void GameLayer::on_game_close(std::string text) {
    // An empty reason is ignored completely: no box, no closing and no change of scene.
    if (text.empty()) return;
    class_tools::show_messagebox(text, kTitle, 0);
    close_game();
    leave_to_lobby();
}

void GameLayer::leave_to_lobby() {
    // Once: a close that follows a leave must not build a second lobby. The scene goes on the next turn, since
    // the caller may still be inside this layer's handlers.
    if (leaving_) return;
    leaving_ = true;
    // The lambda captures nothing, so it can still run if this layer is gone by the next turn.
    engine::Director::instance().post([] { ui::open_lobby_scene(); });
}

// ---- Chat, phrases and emotions -------------------------------------------------------------------------------

int GameLayer::on_game_user_chat(tagUserData* user, const char* text) {
    // A message without a sender or without text counts as handled and leaves no bubble and no
    // line in the chat page.
    if (!user || !text || !*text) return 1;
    const std::string utf8 = class_tools::gbk2utf(text, true);
    ShowChat(user->chair_id, utf8);
    // The bubble disappears after a few seconds, so the text is also added to the chat page when
    // that page exists.
    if (chat_layer_ && chat_layer_->chat_page()) chat_layer_->chat_page()->AddChat(user, utf8);
    return 1;
}

// Converts the chair to a view and drops the text if the chair has no place on this screen.
void GameLayer::ShowChat(int chair, const std::string& text) {
    const int v = switch_to_view_id(chair);
    if (v < 0 || v >= GAME_PLAYER || !chat_nodes_[at(v)]) return;
    // View 3 gets the opposite flag from the other views, just as PlayEmotion gives it the
    // opposite sign.
    chat_nodes_[at(v)]->SetChat(v != 3, text, kBubbleSeconds);
}

// Only sends. The bubble and the voice belong to PlayChat, so nothing appears at the moment of the
// pick. Without own user data there is no seat to speak for, and nothing goes out.
void GameLayer::SendChat(int index) {
    if (!get_self_user_data()) return;
    send_game(SUB_C_PHRASE, write_chair_value(get_self_chair_id(), index));
}

void GameLayer::SendEmotion(int index) {
    if (!get_self_user_data()) return;
    send_game(SUB_C_EMOTION, write_chair_value(get_self_chair_id(), index));
}

void GameLayer::SendExpression(int index) { send_game(SUB_C_EXPRESSION, write_expression(get_self_chair_id(), index)); }

// The voice is chosen from the speaker's user data as well as the phrase, so an empty chair stops
// both voice and bubble. An empty voice path skips only the sound, and the text can still appear.
void GameLayer::PlayChat(int chair, int index) {
    const tagUserData* user = get_user_data(chair);
    if (!user) return;
    const std::string voice = PhraseVoicePath(*user, index);
    if (!voice.empty()) ui::play_effect(voice.c_str());
    // A phrase number outside the picker has no text: no empty bubble for it.
    if (const std::string text = chat_layer_ ? chat_layer_->PhraseText(index) : std::string(); !text.empty()) {
        ShowChat(chair, text);
    }
}

void GameLayer::PlayEmotion(int chair, int index) {
    const int v = switch_to_view_id(chair);
    if (v < 0 || v >= GAME_PLAYER) return;
    // The emotion starts from the head's place. View 3 gets -1 and the others 1, the same split of
    // seats that ShowChat makes.
    emotions_.Play(this, v, head_position(v), index, v == 3 ? -1.0f : 1.0f, kEmotionScale, kEmotionZ);
}

void GameLayer::OnBtnExpressionClick(Ref*) {
    if (chat_layer_) chat_layer_->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

// ---- Props, marquee and broadcast -----------------------------------------------------------------------------

void GameLayer::PlayGift(int from_chair, int to_chair, int prop) {
    engine::log("GameLayer::PlayGift from=%d,to=%d,gift=%d", from_chair, to_chair, prop);
    // The prop needs both ends. If either chair converts to a view outside the table, nothing is
    // played, since head_position would have no head to point at.
    const int from = switch_to_view_id(from_chair);
    const int to = switch_to_view_id(to_chair);
    if (from < 0 || to < 0 || from >= GAME_PLAYER || to >= GAME_PLAYER || !prop_layer_) return;
    prop_layer_->PlayAnim(head_position(from), head_position(to), prop);
}

// The callbacks hold a plain pointer to this layer and are registered under it, so they have to be
// removed before the layer is destroyed.
void GameLayer::observe() {
    engine::NotificationCenter& center = engine::Director::instance().notifications();
    center.add_observer(this, kMsgGamePropSend, [this](void* object) {
        // The bus delivers a void pointer, and dynamic_cast can't start from one. It is therefore
        // turned into the common base first, and an object of another type then gives null and is
        // ignored.
        if (auto* page = dynamic_cast<GamePropLayer*>(static_cast<engine::Ref*>(object))) {
            send_prop_of_page(*this, *page, false, toast_layer_);
        }
    });
    // Differs from the observer above only in the flag, which is true for the message that sends
    // to all.
    center.add_observer(this, kMsgGamePropSendAll, [this](void* object) {
        if (auto* page = dynamic_cast<GamePropLayer*>(static_cast<engine::Ref*>(object))) {
            send_prop_of_page(*this, *page, true, toast_layer_);
        }
    });
    center.add_observer(this, kMsgUpdateNewBroadcast, [this](void* object) { on_broadcast(object); });
    center.add_observer(this, kMsgOnScrollItemClick, [this](void*) { broadcast_.open(ui::kPanelOpen); });
    // Hides the marquee when its text has run out; on_broadcast shows it again with the next line.
    center.add_observer(this, kMsgFinishPlayBroadcast, [this](void*) {
        if (marquee_) marquee_->ShowNode(false);
    });
}

void GameLayer::on_broadcast(void* object) {
    auto* notify = dynamic_cast<NotifyData*>(static_cast<engine::Ref*>(object));
    // The type of the data is not checked here, only that of the NotifyData around it. Whoever
    // posts this message must therefore put a struct_broadcast_data in it.
    const auto* line = notify ? static_cast<const struct_broadcast_data*>(notify->data) : nullptr;
    if (!line || !marquee_) return;
    // User id 0 marks a system line, shown in red behind the system prefix. Another id is a
    // player's line, shown in white behind the nickname.
    if (line->userid != 0) {
        marquee_->AddText(line->nick + " 说：" + line->msg, engine::Color3B::white());
    } else {
        marquee_->AddText("【系统消息】" + line->msg, engine::Color3B{255, 0, 0});
    }
    marquee_->ShowNode(true);
}

// ---- Capture and heads ----------------------------------------------------------------------------------------

void GameLayer::OnClickCapture(Ref*) {
    // Hidden before the scene is drawn so that the button is not in the picture. afterCaptured
    // shows it again.
    if (button_capture_) button_capture_->set_visible(false);
    ui::play_effect(ui::kSoundButton);
    engine::Director& director = engine::Director::instance();
    capture_file_ = kCaptureFile;
    const std::string path = director.files().writable_path() + capture_file_;
    engine::RenderTexture picture(director.visible_size());
    // Each step runs only if the one before it succeeded: without a running scene nothing is
    // drawn, and a failed drawing is not saved. One false value reports all three cases.
    const bool saved = director.running_scene() && picture.render(director.running_scene()) && picture.save_png(path);
    afterCaptured(saved, path);
}

void GameLayer::afterCaptured(bool ok, const std::string& path) {
    // Comes before the test of the outcome, because a failed capture must give the button back
    // too.
    if (button_capture_) button_capture_->set_visible(true);
    if (ok) {
        class_tools::save_pic_to_gallery(path);
        ShowToast("截图成功，请到相册里面查看", kToastSeconds);
    } else {
        ShowToast("截图失败", kToastSeconds);
    }
}

void GameLayer::OnClickHead(HeadNode* head) {
    // A head that belongs to no seat gives a negative view. A seat without a user is silent as
    // well, so only an occupied place reacts.
    const int v = seat_of_head(head);
    if (v < 0 || !get_user_data(switch_to_chair_id(v))) return;
    // The player-information panel comes with the friends panel; until then a tap only sounds.
    ui::play_effect(ui::kSoundButton);
}

} // namespace Game103
