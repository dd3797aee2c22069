/*
 * Connects two opposite flows over one table. Server bytes enter through the game frame callbacks,
 * go with the GameData singleton to the message dispatcher, and come back as calls on the private
 * TableScreen overrides, several of which only forward to the public methods. Clicks and taps go
 * the other way: a handler updates the widgets and the shared hand, then sends a record through
 * send_game. Widgets are kept in arrays indexed by view, so a chair number has to be converted
 * before it can pick a widget.
 */
#pragma once
// The bull table's controller: the game channel of the room client (a game frame), the owner of every widget of
// the table, which it drives one call per server message and per bus request, and the only place that talks to
// the server for them. Engine thread only.
#include <array>
#include <cstdint>
#include <string>

#include "Game103/game_layer_names.h"
#include "Game103/notification_object.h"
#include "Game103/rules/game_logic.h"
#include "Game103/table_screen.h"
#include "Game103/widgets/seat_taps.h"
#include "core/clients/game_frame.h"
#include "table/chat_sends.h"
#include "table/emotion_seats.h"
#include "table/status_bar.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

class GameAnimationLayer;
class ScrollTextGameNode;
class ToastLayer;

namespace engine {
class Button;
class ImageView;
class Text;
} // namespace engine

namespace Game103 {

class CalculateNode;
class ChatLayer2;
class ChatNode;
class ChipNode;
class ClockNode;
class GameController;
class GetGiftNode;
class HandNode;
class HeadNode;
class MissionNode;
class ResultNumerNode;

inline constexpr int kUserStatusSeated = 2;
inline constexpr int kUserStatusReady = 3;
inline constexpr int kUserStatusLookOn = 4;
inline constexpr int kUserStatusPlaying = 5;
inline constexpr float kResultDrop = 60;

// OnBtnExitClick asks this when the game status is above 99 and the player is not watching;
// leaving then waits for on_btn_return_ok.
inline constexpr const char* kLeaveInRoundText = "现在离开将自动托管到本局游戏结束，确定要离开？";
// Shown as the hint when OnClickNoNiu gets no arrangement back, which leaves the hand open for
// another try.
inline constexpr const char* kArrangeAgainText = "请重新排牌。。。";
// Appended to the writable path, so each capture is written to the same place and no series of
// pictures builds up there.
inline constexpr const char* kCaptureFile = "screen.png";

// Two numberings meet here. A chair is the seat number used in messages and user data; a view is
// the place on this screen and the index into the seat arrays. switch_to_view_id and
// switch_to_chair_id convert between them, and methods that receive a chair check the converted
// view against 0 to GAME_PLAYER - 1 before they index. Passing a chair where a view is expected
// would compile and act on the wrong seat.
class GameLayer final : public ui::Panel<GameLayer>,
                        public class_game_frame,
                        public BaseNotification,
                        public TableScreen,
                        public SeatTaps,
                        public table::ChatSends {
public:
    static constexpr const char* kClassName = "GameLayer";
    static constexpr const ui::PanelNames& kNames = kGameLayerNames;
    static constexpr const char* kLayout = "GameScene103/GameLayer.csb";
    static const ui::Handlers<GameLayer> kHandlers;

    ~GameLayer() override;

    void on_enter() override;
    void on_enter_transition_did_finish() override;
    void on_exit() override;

    // The bus.
    void handleNotification() override;
    void removeNotification() override;
    void NotificationCallBack(NotificationObject* object);

    // The game frame.
    int on_frame_message(int sub, unsigned char* data, int size) override;
    int on_game_message(int sub, unsigned char* data, int size) override;
    int on_game_scene_message(int game_status, bool look_mode, unsigned char* data, int size) override;
    void on_game_user_enter(tagUserData* user, int chair, bool watching) override;
    void on_game_user_left(tagUserData* user, int chair, bool watching) override;
    void on_game_user_status(tagUserData* user, int chair, bool watching) override;
    void on_game_user_data(tagUserData* user, int chair, bool watching) override;
    // Has no effect; the amounts won and lost reach the table through show_result.
    void on_game_user_score() {}
    int on_game_user_chat(tagUserData* user, const char* text) override;
    int on_system_message(int type, const char* text) override;
    void on_game_close(std::string text) override;

    // The round as the player plays it.
    void OnClickReady(Ref* sender);
    void OnClickChange(Ref* sender);
    void OnClickRob(Ref* sender);
    void OnClickNoRob(Ref* sender);
    void OnClickNiu(Ref* sender);
    void OnClickNoNiu(Ref* sender);
    void OnClickHint(Ref* sender);
    void OnClickReward(Ref* sender);
    void OnBtnExpressionClick(Ref* sender);
    void OnClickCapture(Ref* sender);
    // Both card handlers read the number of raised cards from the own hand, and that number
    // already includes the tap being handled. They decide from it what the calculator shows and
    // which of the bull and no-bull buttons can be used.
    void onClickCardUp(std::uint8_t card);
    void onClickCardDown(std::uint8_t card);
    void onTakeCarsEnd();
    // Takes a view. It picks the voice and the mode picture from GameData, so the mode of that
    // view must be stored before its cards finish moving.
    void onResortCardEnd(int view);
    void SetNiuBtnEnable(bool enabled);
    // Accepts 0 for the rob panel and 1 for the bet panel; another value changes nothing.
    void ShowActionPanelView(int which);
    void RemoveActionPanel();
    void PlayBankAni(int view);
    void PlayNiuXingSound(int view);
    void ShowClockView(int view, int seconds, int event);
    void RemoveClockView(int view);
    void StartAutoLeaveTime(int seconds);
    void UpdataButton();
    void UpdateUser();
    void clearTable();
    void SendTrust(int data);
    void OnBtnExitClick();
    void on_btn_return_ok(int, void*);
    // Empty because a cancelled exit needs no work: nothing was sent or closed before the question
    // was asked.
    void on_btn_return_cancel(int, void*) {}

    // The table's social extras.
    void ShowChat(int chair, const std::string& text);
    void SendChat(int index) override;
    void SendEmotion(int index) override;
    void SendExpression(int index);
    void OnClickHead(HeadNode* head) override;
    // Runs after a failed capture too, since it is what brings the capture button back.
    void afterCaptured(bool ok, const std::string& path);

    // The table's parts, for the scene and tests.
    HandNode* hand(int view) const { return hands_[static_cast<std::size_t>(view)]; }
    // These accessors do not check the range. The view must be from 0 to GAME_PLAYER - 1, because
    // a negative one turns into a huge index. The pointer can be null if the widget was not set.
    HeadNode* head(int view) const { return heads_[static_cast<std::size_t>(view)]; }
    CalculateNode* calculator() const { return calculate_; }
    // Takes one value more than the other accessors: GAME_PLAYER itself gives the centre clock.
    ClockNode* clock(int view) const { return clocks_[static_cast<std::size_t>(view)]; }
    engine::Widget* start_panel() const { return start_panel_; }
    engine::Widget* rob_panel() const { return banker_panel_; }
    engine::Widget* arrange_panel() const { return niu_panel_; }
    engine::Button* bull_button() const { return button_niu_; }
    engine::Button* no_bull_button() const { return button_noniu_; }
    bool watching() const;

private:
    // The constructor and init are private, so the panel base needs this access to create the
    // layer.
    friend class ui::Panel<GameLayer>;
    GameLayer();
    bool init() override;

    // The table screen (what the game messages show).
    int game_status() const override { return get_game_status(); }
    void set_game_status(int status) override { class_game_frame::set_game_status(status); }
    int self_chair() const override;
    bool is_watching() const override { return watching(); }
    // Does the same work as the public clearTable, GameData reset included, so a message that
    // calls it has to store its new values afterwards.
    void clear_table() override;
    void refresh_start_panel() override { UpdataButton(); }
    void play_effect(const std::string& path) override;
    void show_clock(int view, int seconds, int event) override { ShowClockView(view, seconds, event); }
    void remove_clock(int view) override { RemoveClockView(view); }
    void show_rob_panel(bool shown) override;
    void show_no_rob(int view) override;
    void hide_no_rob_marks() override;
    void play_banker_animation(int view) override { PlayBankAni(view); }
    bool banker_flag_shown(int view) const override;
    void show_banker_flag(int view) override;
    void remove_action_panel() override { RemoveActionPanel(); }
    void show_hint(const std::string& text) override;
    void hide_hint() override;
    void show_bet_buttons() override { ShowActionPanelView(1); }
    void show_chip(int view, std::int64_t amount) override;
    void deal_cards(int view, const std::vector<std::uint8_t>& cards) override;
    void show_cards(int view, const std::vector<std::uint8_t>& cards) override;
    void show_finished_mark(int view, bool shown) override;
    // Ends the own arranging without sending anything, unlike the button handlers, which end it
    // with finish_arranging and then send the result.
    void stop_own_arranging() override;
    void resort_cards(int view) override;
    void show_mode_picture(int view, int mode, bool animated) override;
    void set_card_touch(bool enabled) override;
    void own_deal_finished() override { onTakeCarsEnd(); }
    void show_result(int view, std::int64_t score, bool with_times) override;
    void start_auto_leave(int seconds) override { StartAutoLeaveTime(seconds); }
    void PlayEmotion(int chair, int index) override;
    void PlayChat(int chair, int index) override;
    void PlayGift(int from_chair, int to_chair, int prop) override;
    // The reference to an array fixes the length at three, so a caller with another size does not
    // compile and no length has to be passed.
    void show_mission(const std::uint8_t (&info)[3]) override;
    void show_get_gift(int view, int count) override;

    // Building.
    void find_widgets();
    void create_views();
    void observe();
    void tick(float dt);

    void send_game(int sub, const wire_payload& payload);
    void send_arrangement(const std::array<std::uint8_t, 5>& cards, int mode);
    void finish_arranging();
    // Takes an option counted from 1, not an amount and not an index.
    void bet(int option);
    void ShowToast(const std::string& text, int seconds);
    void leave_to_lobby();
    void on_broadcast(void* object);
    engine::Vec2 head_position(int view) const;
    int seat_of_head(const HeadNode* head) const;

    // Widgets of the layout.
    engine::ImageView* image_bg_ = nullptr;
    // The widget pointers start null, and the handlers test them before use, so a widget that was
    // not set costs its own display and does not stop the round.
    engine::ImageView* image_table_ = nullptr;
    engine::ImageView* image_wait_ = nullptr;
    engine::ImageView* banker_ani_ = nullptr;
    std::array<HeadNode*, GAME_PLAYER> heads_{};
    std::array<engine::ImageView*, GAME_PLAYER> ready_marks_{};
    std::array<engine::ImageView*, GAME_PLAYER> no_rob_marks_{};
    std::array<ChipNode*, GAME_PLAYER> chips_{};
    std::array<ResultNumerNode*, GAME_PLAYER> results_{};
    std::array<HandNode*, GAME_PLAYER> hands_{};
    std::array<ClockNode*, GAME_PLAYER + 1> clocks_{}; // the centre clock last
    CalculateNode* calculate_ = nullptr;
    engine::Widget* start_panel_ = nullptr;
    engine::Button* button_ok_ = nullptr;
    engine::Button* button_change_ = nullptr;
    engine::Widget* banker_panel_ = nullptr;
    engine::Widget* niu_panel_ = nullptr;
    engine::Button* button_niu_ = nullptr;
    engine::Button* button_noniu_ = nullptr;
    engine::Button* button_tishi_ = nullptr;
    engine::Button* button_reward_ = nullptr;
    engine::Button* button_capture_ = nullptr;
    table::StatusBar status_bar_;

    // Created in code.
    std::array<ChatNode*, GAME_PLAYER> chat_nodes_{};
    std::array<GetGiftNode*, GAME_PLAYER> gift_nodes_{};
    ToastLayer* toast_layer_ = nullptr;
    ChatLayer2* chat_layer_ = nullptr;
    ScrollTextGameNode* marquee_ = nullptr;
    ui::SharedPanel broadcast_;
    GameAnimationLayer* prop_layer_ = nullptr;
    MissionNode* mission_node_ = nullptr;
    GameController* controller_ = nullptr;
    table::EmotionSeats emotions_;

    // Remembered places.
    engine::Vec2 banker_home_;
    std::array<engine::Vec2, GAME_PLAYER> no_rob_places_{};
    // show_result passes these to the result animation, so each showing works from a remembered
    // place and not from wherever the label was left last time.
    std::array<engine::Vec2, GAME_PLAYER> result_places_{};
    // Keeps per view whether the banker flag is on, so banker_flag_shown can answer without asking
    // the head widget. show_banker_flag and clearTable change this and the head together; changing
    // only one would make the answer differ from the picture.
    std::array<bool, GAME_PLAYER> banker_flags_{};
    std::string capture_file_;
    CGameLogic logic_;
    bool entered_ = false;
    // Once set, further calls of leave_to_lobby return at once. It is set before the scene change
    // is posted, so it also covers calls that arrive while that change is still waiting.
    bool leaving_ = false;
};

using GameLayerReader = ui::Reader<GameLayer>;

} // namespace Game103
