/*
 * Turns what the room client, the server and the player's clicks report into calls on the table's
 * views, and sends the player's choices back. A game message enters through on_game_message, is
 * decoded by dispatch_game_message against the global g_GameData, and returns through the
 * TableScreen overrides, which take decoded values instead of bytes. Requests from views come the
 * other way, through the TableOperations and ChatSends methods. Leaving, being closed and a ready
 * timeout all end in leave_to_lobby, which the leaving_ flag lets through once. After a lost
 * connection the same object stays at the table and attaches itself again.
 */
#pragma once
// The mahjong table's controller: the game channel of the room client (a game frame), the room callback while it
// reconnects, the owner of the table's views, which it drives one call per server message, and the only place
// that talks to the server for them. Engine thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game207/game_layer_names.h"
#include "Game207/rules/game_data.h"
#include "Game207/rules/game_fan_type.h"
#include "Game207/rules/game_logic.h"
#include "Game207/table_screen.h"
#include "Game207/tiles/table_operations.h"
#include "Game207/widgets/widget_host.h"
#include "core/clients/game_frame.h"
#include "table/chat_sends.h"
#include "table/status_bar.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

// These live in the global namespace, so they are declared outside Game207. Declared inside it,
// each name would mean a different, undefined type. Only pointers to them are held here, so a
// source that calls one must include its header.
class GameAnimationLayer;
class LoadingLayer;
class LookOnLayer;
class ScrollTextGameNode;
class ToastLayer;

namespace Game207 {

class ActionNode;
class AnimateLayer;
class ChatLayer2;
class ChatNode;
class ClockNode;
class EndLayer;
class GameController;
class GetGiftNode;
class HeadNode;
class InfoNode;
class MahLayer;
class MissionNode;

// The scene message handler knows this status and kGameStatusPlaying. For another value it still
// stores the status and refreshes the buttons, but starts no music and shows no room text.
inline constexpr int kGameStatusFree = 0;
inline constexpr int kGameStatusPlaying = 100;
// The order of the numbers matters: OnClock tests for a status below this one, so 0 to 2 count as
// not ready, while 3, 4 and 6 do not.
inline constexpr int kUserStatusReady = 3;
// A user with this status can chat, but the line goes to the chat page and not to a chair.
inline constexpr int kUserStatusLookOn = 4;
inline constexpr int kUserStatusOffline = 6;
inline constexpr int kFriendRoomType = 5;
// A kind of clock, compared with ClockNode::kind(), and not a number of seconds. That it equals
// kFriendRoomType has no meaning.
inline constexpr int kReadyClock = 5;
inline constexpr int kMaxEmotionsShown = 3;

// Asked outside friend rooms, when a seated player who has not won yet leaves a running hand.
inline constexpr const char* kLeaveInHandText = "现在离开将自动托管到本局游戏结束，确定要离开？";
// Asked in a friend room once at least one hand has been counted and the round has not ended.
inline constexpr const char* kLeaveSeriesText = "现在离开将导致其他玩家等待，确定要离开？";
// Asked in a friend room while the played count is still 0, when the table can be kept or
// dissolved.
inline constexpr const char* kKeepTableText =
    "您是否希望保留当前房间，等待其他好友加入？保留房间期间将无法进入金币场。";
inline constexpr const char* kReadyTimeoutText = "长时间未准备，您被系统自动离开，请重新进入";

// One object plays several roles and is handed out under each: as the screen to
// dispatch_game_message, as the callback to re_enter_game and as the frame callback to the room.
// The base parts may lie at different addresses, so a pointer that travels as void* must be cast
// back to the very type it was sent as.
class GameLayer final : public ui::Panel<GameLayer>,
                        public class_game_frame,
                        public class_game_room_callback,
                        public TableScreen,
                        public TableOperations,
                        public WidgetHost,
                        public table::ChatSends {
public:
    static constexpr const char* kClassName = "GameLayer";
    static constexpr const ui::PanelNames& kNames = kGameLayerNames;
    static constexpr const char* kLayout = "GameScene/GameLayer.csb";
    static const ui::Handlers<GameLayer> kHandlers;

    ~GameLayer() override;

    void on_enter() override;
    void on_enter_transition_did_finish() override;
    void on_exit() override;

    // The game frame.
    int on_frame_message(int sub, unsigned char* data, int size) override;
    // Returns 1 for every sub, known or not, whereas on_frame_message returns what the base class
    // answered.
    int on_game_message(int sub, unsigned char* data, int size) override;
    int on_game_scene_message(int game_status, bool look_mode, unsigned char* data, int size) override;
    void on_game_user_enter(tagUserData* user, int chair, bool watching) override;
    void on_game_user_left(tagUserData* user, int chair, bool watching) override;
    void on_game_user_status(tagUserData* user, int chair, bool watching) override;
    void on_game_user_data(tagUserData* user, int chair, bool watching) override;
    int on_game_user_chat(tagUserData* user, const char* text) override;
    int on_system_message(int type, const char* text) override;
    // An empty text closes the table without a message box.
    void on_game_close(std::string text) override;
    // Neither a closed nor a timed-out socket leaves the table. Both show a toast and start a
    // reconnect with this object as the callback.
    void on_socket_close(std::string text) override;
    void on_socket_timeout(std::string text) override;

    // The room callback while reconnecting.
    void on_enter_room_start() override;
    void on_enter_room_finish(int code, std::string text, int error) override;
    // The last step of a reconnect, not the start of a hand. The similarly spelled start_game,
    // which takes two dice, is a separate method.
    void StartGame() override;

    // What the views ask.
    void ActionPlayMah(std::uint8_t tile, int index) override;
    void OnClickMah(engine::ImageView* slot) override;
    void ActionCommon(int mask, std::uint8_t tile) override;
    void OnClickGang(const std::uint8_t* tiles, int n) override;
    void OnClickHead(HeadNode* head) override;
    void OnClickSeat(HeadNode* head) override;
    // May only open a question: the table is left at once just when no hand or series would be
    // hurt by it. ActionLeaveTable leaves without asking.
    void LeaveGame() override;
    void ActionTuoGuan() override;
    void ActionReady() override;
    void ActionLeaveTable() override;
    void ShowToast(const std::string& text, int seconds) override;
    engine::Node* MissionButton() override;
    void SendEmotion(int index) override;
    void SendChat(int index) override;

    /// Friends invited by user id ("1,2,3") over the WebSocket.
    void InviteFriend(const std::string& user_ids);
    void OnClickWeixinInvite();
    /// The frame closes and a new lobby scene replaces the table.
    void on_btn_return_ok(int, void*);
    // Acts only when the clock shown is the ready clock, so the end of a clock of another kind
    // changes nothing here.
    void OnClock();

    // Reached by no caller and no dispatched sub; each takes a message's payload as the server sends it.
    void ShowFanType();
    void PlayHuaZhuAnim(int chair);
    void PlayDaJiaoAnim(int chair);
    bool IsHuaZhu(int) const { return false; }
    bool IsDaJiao(int) const { return false; }
    void ActionDingQue(int type);
    void SendGift2User(int chair, int gift);
    void SendGift2Table(int gift);
    void OnGiftEnd();
    /// Redraws every hand from the table state.
    void on_wfmah_timeout(float dt);
    /// Lowers all raised own tiles.
    void on_hsz_timeout(float dt);
    void OnSubHuLog(const unsigned char* data, int size);
    void OnSubHuLog2(const unsigned char* data, int size);
    void OnSubMissionInfo(const unsigned char* data, int size);
    void OnSubGameEnd2(const unsigned char* data, int size);
    void OnSubHuanSZ(const unsigned char* data, int size);
    void ActionReqHuLog();

    // The table's own parts, for the table scene and tests.
    MahLayer* mah_layer() const { return mah_layer_; }
    ActionNode* action_node() const { return action_node_; }
    EndLayer* end_layer() const { return end_layer_; }
    ClockNode* clock_node() const { return clock_node_; }
    // Takes a direction from 0 to GAME_PLAYER - 1, not a chair, and does not check it. The result
    // is null until the head has been created.
    HeadNode* head(int direction) const { return heads_[direction]; }
    bool is_watching() const;
    // Changes the rules for leaving and for the ready clock, and decides whether an invitation
    // carries the table number.
    bool in_friend_room() const;

private:
    // Lets the base template reach the private constructor and init, while other code cannot
    // construct a layer directly.
    friend class ui::Panel<GameLayer>;
    GameLayer();
    bool init() override;

    // Buttons of the layout.
    void OnClickReady(Ref*);
    void OnClickChangeTable(Ref*);
    void OnClickCancelTuoGuan(Ref*);
    void OnClickChat(Ref*);
    void OnClickEmotion(Ref*);
    void OnClickShare(Ref*);
    void OnClickWinLose(Ref*) {}
    void OnClickMission(Ref*);
    void OnClickCapture(Ref*);
    void OnClickFriend(Ref*);
    void OnClickLook(Ref*);
    void OnClickDiss(Ref*);
    void OnEventApplyLook(Ref*, int event);

    // The table screen (what the game messages show).
    int game_status() const override { return get_game_status(); }
    // Unqualified calls inside the class find this override. Code that wants just the frame's own
    // setter, such as the scene message, has to write class_game_frame::set_game_status.
    void set_game_status(int status) override;
    void toast(const std::string& text) override;
    void set_clock(int direction, int type, int seconds) override;
    void start_game(std::uint8_t die1, std::uint8_t die2) override;
    void show_wall_count(int left) override;
    void set_own_hand(const std::uint8_t* tiles, int count) override;
    void set_played(int direction, const std::uint8_t* tiles, int count) override;
    void set_combos(int direction, const tagComboMahjong* combos, int count) override;
    void set_banker(int direction) override;
    void show_open_hand(int direction, const std::uint8_t* tiles, int count, bool hide_face_down) override;
    // Takes a chair, while set_combos and show_open_hand next to it take a direction. Mixing them
    // up compiles, since both are plain ints.
    void play_action(int chair, std::uint32_t mask, std::uint8_t tile) override;
    void clear_hand_gray() override;
    void show_offer() override;
    // Gets both numbers of one player: the chair indexes the records in g_GameData, the direction
    // indexes view arrays such as heads_.
    void tile_played(int chair, int direction, std::uint8_t tile) override;
    void show_base(int base) override;
    void auto_play_changed() override;
    void set_hand_count(int direction, int count) override;
    void play_hu(int chair, int kind) override;
    void play_effect(const std::string& path) override;
    void show_hu(const std::uint8_t* states) override;
    void playing_action(int direction, std::uint32_t mask, int slot) override;
    void refresh_hand() override;
    void show_get_gift(int direction, int gift) override;
    void set_flowers(int direction, const std::uint8_t* flowers, int count) override;
    void play_action_sound(int chair, std::uint32_t mask, std::uint8_t tile) override;
    void set_user_status(int direction, std::uint32_t status) override;
    void show_mission(const tagMissionInfo2& info) override;
    void show_flipped(int direction, std::uint8_t tile) override;
    void set_seat_wind(int direction, int wind) override;
    void PlayEmotion(int chair, int id) override;
    void PlayChat(int chair, int index) override;
    void play_gift(int from, int to, int gift) override;
    void hand_ended(const CMD_S_GameEnd& record, bool drawn) override;
    void series_ended(const CMD_S_GameEnd3& record) override;

    // Building.
    void find_widgets();
    void create_views();
    void place_heads();
    void observe();
    void tick(float dt);

    // The table.
    void UpdateUser();
    void UpdateButton();
    void Clear();
    void ShowChat(int chair, const std::string& text);
    void PlayMahSound(int chair, std::uint8_t tile);
    void PlayActionSound(int chair, std::uint32_t mask, std::uint8_t tile);
    void PlaySpecialSound(int chair, std::uint8_t tile);
    /// `kind` 3 won on a discard, 4 self-drawn.
    void PlayHuSound(int chair, int kind);
    void PlayHuAnim(int chair, int kind);
    void PlayActionAnim(int chair, std::uint32_t mask);
    void ShowWinLose(const std::int64_t (&scores)[GAME_PLAYER], float delay);
    void ShowLiuJu();
    void store_bill(const CMD_S_GameEnd3& record);
    std::string voice_folder(int chair) const;
    std::string invitation_param() const;
    void send_game(int sub, const wire_payload& payload);
    void leave_to_lobby();
    engine::Node* dialog_host();
    // The object must be an engine::Ref sent as void*. One that is not a NotifyData, or that has
    // no data, is ignored.
    void on_broadcast(void* object);
    engine::Vec2 head_position(int direction) const;
    int direction_of_head(const HeadNode* head) const;

    // Widgets of the layout.
    engine::ImageView* image_back_ = nullptr;
    engine::Button* button_chat_ = nullptr;
    engine::ImageView* chat_red_point_ = nullptr;
    engine::Button* button_friend_ = nullptr;
    // Recomputed from the global friend flags at each notification, so it can go off as well as
    // on. The frame message for look_red_point_ only turns that one on.
    engine::ImageView* friend_red_point_ = nullptr;
    engine::Button* button_look_ = nullptr;
    engine::ImageView* look_red_point_ = nullptr;
    engine::Button* button_diss_ = nullptr;
    engine::Button* button_ready_ = nullptr;
    std::array<engine::ImageView*, GAME_PLAYER> ready_images_{};
    std::array<engine::BitmapText*, GAME_PLAYER> win_lose_labels_{};
    std::array<engine::ImageView*, GAME_PLAYER> fan_images_{};
    engine::Button* button_change_table_ = nullptr;
    engine::Button* button_win_lose_ = nullptr;
    engine::Button* button_cancel_tuo_guan_ = nullptr;
    engine::CheckBox* check_apply_look_ = nullptr;
    engine::Button* button_share_ = nullptr;
    engine::Button* button_mission_ = nullptr;
    engine::Button* button_capture_ = nullptr;
    // Its width follows the text in room_info_ plus a fixed margin, while its height stays as it
    // is.
    engine::ImageView* room_info_back_ = nullptr;
    // Besides being shown, its text is reused as part of the invitation description in a friend
    // room.
    engine::Text* room_info_ = nullptr;
    engine::ImageView* image_liu_ju_ = nullptr;
    std::array<engine::Node*, GAME_PLAYER> anim_places_{};
    table::StatusBar status_bar_;

    // The views.
    InfoNode* info_node_ = nullptr;
    ClockNode* clock_node_ = nullptr;
    std::array<HeadNode*, GAME_PLAYER> heads_{};
    MahLayer* mah_layer_ = nullptr;
    std::array<ChatNode*, GAME_PLAYER> chat_nodes_{};
    ActionNode* action_node_ = nullptr;
    AnimateLayer* animate_layer_ = nullptr;
    GameAnimationLayer* prop_layer_ = nullptr;
    std::array<GetGiftNode*, GAME_PLAYER> gift_nodes_{};
    LookOnLayer* look_on_layer_ = nullptr;
    // While it is open and the player is not ready, it counts as an offered ready button when the
    // ready clock runs out.
    EndLayer* end_layer_ = nullptr;
    ToastLayer* toast_layer_ = nullptr;
    ChatLayer2* chat_layer_ = nullptr;
    MissionNode* mission_node_ = nullptr;
    LoadingLayer* loading_layer_ = nullptr;
    ScrollTextGameNode* marquee_ = nullptr;
    ui::SharedPanel broadcast_;
    GameController* controller_ = nullptr;

    // One list for each seat. The pointers are weak because a node may be destroyed while still
    // listed; its entry then reads as null and does not dangle.
    std::array<std::vector<engine::WeakPtr<engine::Node>>, GAME_PLAYER> emotions_{};
    // Goes into each invitation's parameters, for friends and Weixin alike; it is 0 until set.
    int invite_chair_ = 0;
    bool entered_ = false;
    // Set by the first leave_to_lobby and tested by later ones, so that a close after a leave does
    // not post a second lobby scene.
    bool leaving_ = false;
    Gamelogic logic_;
    // Turns a fan mask into the names and the total number that the share text quotes.
    CGameFanType fan_type_;
};

using GameLayerReader = ui::Reader<GameLayer>;

} // namespace Game207
