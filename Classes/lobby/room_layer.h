#pragma once
// The lobby's own screen: the top bar with the player's head, nickname and gold or diamonds, the plaza tabs, the
// room list, the private-table tiles of the diamond plaza, the function buttons, the marquee and the "more"
// pop-up. It pumps the network every 0.01 s and is the room client's entry callback: it checks a room's limits,
// hands the room to the room client and follows the entry to the start of the game.
#include <set>
#include <string>

#include "core/clients/game_room.h"
#include "core/data/room_data.h"
#include "lobby/lobby_entries.h"
#include "lobby/room_layer_names.h"
#include "ui/panel.h"
#include "ui/panel_registry.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class ScrollView;
class Text;
} // namespace engine
class KeyboardLayer;
class NormalRoomLayer;
class RoomController;
class Rule207Layer;
class ScrollTextNode;
class MoreLayer;
class HelpLayer;
class GameListLayer;
class GameRuleLayer;
class HisLayer;

/// Notifications the main layer observes besides those of the global data, the WebSocket and the avatars.
inline constexpr const char* kMsgUpdateFriendRedFlag = "MSG_UPDATE_FRIEND_RED_FLAG";
inline constexpr const char* kMsgUpdateFriendSee = "MSG_UPDATE_FRIEND_SEE";
inline constexpr const char* kMsgOpenRoom = "OPENROOMMESSAGE";
inline constexpr const char* kMsgDialog = "DIALOGMESSAGE";
inline constexpr const char* kMsgKeyboardFinish = "MSG_UPDATE_KEYBOARD_FINISH";
inline constexpr const char* kMsgClickInviteConv = "CLICKINVITECONVMESSAGE";

/// ShowRooms kinds besides a game kind.
inline constexpr int kShowGameIcons = 0;
inline constexpr int kShowDiamondPlaza = 1000;
inline constexpr int kShowMatchPlaza = 1001;

class RoomLayer final : public ui::Panel<RoomLayer>, public class_game_room_callback {
public:
    static constexpr const char* kClassName = "RoomLayer";
    static constexpr const ui::PanelNames& kNames = lobby::kRoomLayerNames;
    static constexpr const char* kLayout = "RoomScene/RoomLayer.csb";
    static const ui::Handlers<RoomLayer> kHandlers;

    static engine::RefPtr<RoomLayer> CreateSelf();
    ~RoomLayer() override;

    // Buttons (some are called from other panels too)
    void OnClickButtonHelp(Ref*);
    void OnClickButtonSet(Ref*);
    void OnClickButtonReturn(Ref*);
    void OnClickButtonBank(Ref*);
    void OnClickButtonShop(Ref*);
    void OnClickButtonRank(Ref*);
    void OnClickButtonMission(Ref*);
    void OnClickButtonMore(Ref*);
    void OnClickTM(Ref*);
    void OnClickButtonFriend(Ref*);
    void OnClickButtonSell(Ref*);
    void OnClickButtonHead(Ref*);
    void OnClickButtonNotice(Ref*);
    void OnClickButtonDaylist(Ref*);
    void OnClickService(Ref*);
    void OnClickActive(Ref*);
    void OnClickFCreate(Ref*);
    void OnClickFJoin(Ref*);
    void OnClickFBill(Ref*);
    void OnClickFGold(Ref*);
    void OnClickScrollText(Ref*);
    /// Selects `tab` (one of the three plaza check boxes) and shows its plaza; the event is not looked at.
    void OnEventPlaza(Ref* tab, int event);

    // Top bar
    void SetGold(long long gold);
    void SetDiamond(int diamonds);
    void SetNoticeHint(bool lit);
    void OnGoldChange(Ref*);
    void OnDiamondChange(Ref*);
    void OnFaceChange(Ref*);
    /// A downloaded avatar: shown when its file name starts with the own user id.
    void OnFaceUrl(const std::string& file_name);
    void OnPositionChange(Ref*);
    void OnFriendRedFlag(Ref*);
    void OnBroadcastNotify(void* payload);

    /// Kind 0 the game icons, 1000 the diamond plaza, 1001 the match plaza, else that game's room cards.
    void ShowRooms(int kind, bool animate);

    // Entering a room
    /// 1 the entry has started, 0 refused by a limit.
    int enter_room(struct_room_data room);
    /// 1 all limits met, 0 refused (the player has been told why).
    int CheckRoomLimit(struct_room_data& room);
    int enter_room_for_recon(struct_room_data room);
    int enter_room_look_user(struct_room_data room, int user_id);
    int enter_room_new_table(struct_room_data room, std::string friends);
    int enter_room_for_invite(struct_room_data room, std::string code);
    int enter_friend_room(int kind, std::set<int>& friends);
    void on_recharge_ok(int, void*);
    void on_recharge_cancel(int, void*) {}
    void on_btn_relink_ok(int value, void*);
    void on_btn_relink_cancel(int, void*) {}
    /// "MSG_UPDATE_KEYBOARD_FINISH" (a `KeyboardLayer`): its six digits name a private table, or are wrong.
    void OnFriendJoinRoom(void* keypad);
    /// "DIALOGMESSAGE" (a `NotifyData` of a `struct_friend_invite`): an accepted invitation joins its table.
    void OnDialogNotify(void* payload);
    /// "MSG_UPDATE_FRIEND_SEE" (a `struct_friend_seat`): watch a friend's table.
    void OnFriendLook(void* seat);
    /// "OPENROOMMESSAGE" (a `struct_open_room_choice`): a new private table with the chosen friends; mahjong
    /// asks for its rules first.
    void OnFriendOpenRoom(void* choice);
    /// "CLICKINVITECONVMESSAGE": a tap on an invitation in a conversation; the lobby leaves it to the friend host.
    void OnClickInviteConvNodeNotify(void*) {}

    // The room client's callbacks
    void on_enter_room_start() override;
    void on_enter_room_finish(int code, std::string text, int value) override;
    void StartGame() override;

    /// The network pump, every 0.01 s.
    void on_update(float dt);

    void on_enter() override;
    void on_exit_transition_did_start() override;

    NormalRoomLayer* normal_room_layer() const { return normal_room_layer_; }
    KeyboardLayer* keyboard_layer() const { return keyboard_layer_; }
    Rule207Layer* rule207_layer() const { return rule207_layer_; }
    RoomController* controller() const { return controller_.get(); }
    /// The update panel (registered by app/), made on the engine thread's next turn after the layer is entered;
    /// empty until then.
    const ui::SharedPanel& update_panel() const { return update_; }
    engine::Node* update_layer() const { return update_.node(); }
    /// The broadcast panel (registered by app/).
    engine::Node* broadcast_layer() const { return broadcast_.node(); }
    MoreLayer* more_layer() const { return more_layer_; }
    /// The more menu's pages, made on the engine thread's next turn after the layer is entered; null until then.
    HelpLayer* help_layer() const { return help_layer_; }
    GameListLayer* game_list_layer() const { return game_list_layer_; }
    GameRuleLayer* game_rule_layer() const { return game_rule_layer_; }
    HisLayer* his_layer() const { return his_layer_; }
    ScrollTextNode* marquee() const { return marquee_; }
    engine::CheckBox* gold_tab() const { return tab_gold_; }
    engine::CheckBox* diamond_tab() const { return tab_diamond_; }
    engine::CheckBox* match_tab() const { return tab_match_; }

private:
    friend class ui::Panel<RoomLayer>;
    RoomLayer() = default;
    bool init() override;
    void find_widgets();
    void observe();
    void hide_unavailable_entries();
    /// Shows an entry only when its panel is part of the client and review mode does not hide it.
    void show_entry(engine::Node* node, bool show);
    void fit_function_bar();
    void close_gaps();
    void show_game_icons();
    void show_room_cards(int kind);
    void add_match_hint();
    /// Sets the list's inner width as the list asks (`width`) and stands the list centred in the layer: as wide
    /// as that, up to its laid-out width, with what it holds in the middle (an empty list: the view itself).
    void fit_room_list(float width);
    void move_top_bar(bool out, float delay);
    void show_loading(bool show, const std::string& text);
    /// Queues the making of one of the more menu's pages on the engine thread, unless it exists.
    template <typename Page>
    void post_more_page(Page* RoomLayer::*slot);

    // Widgets
    engine::Node* top_back_ = nullptr;
    ScrollTextNode* marquee_ = nullptr;
    engine::Node* panel_user_ = nullptr;
    engine::Node* function_bar_ = nullptr;
    engine::CheckBox* tab_gold_ = nullptr;
    engine::CheckBox* tab_diamond_ = nullptr;
    engine::CheckBox* tab_match_ = nullptr;
    engine::Node* button_active_ = nullptr;
    engine::Node* button_fcreate_ = nullptr;
    engine::Node* button_fjoin_ = nullptr;
    engine::Node* button_fbill_ = nullptr;
    engine::Node* button_fgold_ = nullptr;
    engine::ImageView* image_fjoin_logo_ = nullptr;
    engine::Text* text_nick_ = nullptr;
    engine::Node* image_gold_logo_ = nullptr;
    engine::Node* image_diamond_logo_ = nullptr;
    engine::Text* text_gold_ = nullptr;
    engine::Text* text_diamond_ = nullptr;
    engine::Node* button_head_set_ = nullptr;
    engine::ScrollView* scroll_rooms_ = nullptr;
    engine::Node* button_bank_ = nullptr;
    engine::Node* button_shop_ = nullptr;
    engine::Node* button_mission_ = nullptr;
    engine::Node* button_more_ = nullptr;
    engine::Node* button_friend_ = nullptr;
    engine::Node* image_more_hint_ = nullptr;
    engine::Node* image_red_flag_af_ = nullptr;
    engine::Node* image_day_hint_ = nullptr;
    engine::Node* image_notice_hint_ = nullptr;
    engine::Node* image_black_ = nullptr;
    engine::Node* image_more_pop_ = nullptr;
    engine::Node* button_rank_ = nullptr;
    engine::Node* button_sell_ = nullptr;
    engine::ImageView* image_head_ = nullptr;
    engine::Node* button_add_gold_ = nullptr;
    engine::Node* button_daylist_ = nullptr;
    engine::Node* button_service_ = nullptr;
    engine::Node* button_set_ = nullptr;

    // Child panels
    NormalRoomLayer* normal_room_layer_ = nullptr;
    Rule207Layer* rule207_layer_ = nullptr;
    KeyboardLayer* keyboard_layer_ = nullptr;
    ui::SharedPanel update_;
    ui::SharedPanel broadcast_;
    MoreLayer* more_layer_ = nullptr;
    HelpLayer* help_layer_ = nullptr;
    GameListLayer* game_list_layer_ = nullptr;
    GameRuleLayer* game_rule_layer_ = nullptr;
    HisLayer* his_layer_ = nullptr;
    engine::RefPtr<RoomController> controller_;

    /// Entries hidden for good in this lobby: their panels are missing or review mode hides them.
    std::set<engine::Node*> hidden_entries_;
    engine::Vec2 top_back_home_;
    float room_list_width_ = 0; // as laid out
};

using RoomLayerReader = ui::Reader<RoomLayer>;
