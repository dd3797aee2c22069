/*
 * Runs the mahjong table's screen: it finds the layout's widgets, builds the views over them, and
 * turns room events and taps into changes of those views and into messages for the server. The
 * first on_enter does the set-up, the end of the scene transition connects the layer to
 * g_the_game_room, and a timer then keeps the room and its helpers updated. Round state lives in
 * the global g_GameData. Seats have two numberings, the room's chair and the screen's direction,
 * and g_GameData converts between them. A sent move is marked in g_GameData at once, without
 * waiting for a reply.
 */
#include "Game207/game_layer.h"

#include "Game207/chat/chat_layer2.h"
#include "Game207/chat/chat_node.h"
#include "Game207/game_controller.h"
#include "Game207/game_records.h"
#include "Game207/operation_choice.h"
#include "Game207/tiles/action_node.h"
#include "Game207/tiles/mah_layer.h"
#include "Game207/widgets/animate_layer.h"
#include "Game207/widgets/clock_node.h"
#include "Game207/widgets/end_layer.h"
#include "Game207/widgets/get_gift_node.h"
#include "Game207/widgets/head_node.h"
#include "Game207/widgets/info_node.h"
#include "Game207/widgets/mission_node.h"
#include "Game207/widgets/shell_nodes.h"
#include "core/channel/face_manager.h"
#include "core/channel/web_socket.h"
#include "core/clients/game_room.h"
#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/game_animation_layer.h"
#include "table/look_on_layer.h"
#include "table/scroll_text_game_node.h"
#include "ui/hidden_child.h"
#include "ui/loading_layer.h"
#include "ui/toast_layer.h"

namespace Game207 {

const ui::Handlers<GameLayer> GameLayer::kHandlers{
    {"OnClickReady", &GameLayer::OnClickReady},
    {"OnClickChangeTable", &GameLayer::OnClickChangeTable},
    {"OnClickCancelTuoGuan", &GameLayer::OnClickCancelTuoGuan},
    {"OnClickChat", &GameLayer::OnClickChat},
    {"OnClickEmotion", &GameLayer::OnClickEmotion},
    {"OnClickShare", &GameLayer::OnClickShare},
    {"OnClickWinLose", &GameLayer::OnClickWinLose},
    {"OnClickMission", &GameLayer::OnClickMission},
    {"OnClickCapture", &GameLayer::OnClickCapture},
    {"OnClickFriend", &GameLayer::OnClickFriend},
    {"OnClickLook", &GameLayer::OnClickLook},
    {"OnClickDiss", &GameLayer::OnClickDiss},
    {"OnEventApplyLook", &GameLayer::OnEventApplyLook},
};

namespace {

constexpr float kPumpSeconds = 0.01f;
constexpr const char* kPumpKey = "GameLayer.pump";
constexpr float kHeadScale = 0.9f;
constexpr float kInfoAboveCentre = 40;
// Panels opened from the table stand over the scene's toolbar, which the scene puts on this layer at 2.
constexpr int kPanelZ = 3;

// Where each place's head stands, as fractions of the visible size (top, right, bottom, left).
constexpr engine::Vec2 kHeadPlaces[GAME_PLAYER] = {{0.76f, 0.87f}, {0.94f, 0.62f}, {0.065f, 0.36f}, {0.065f, 0.66f}};

// The returned pointer is borrowed: `view` gives up its reference on return, and from then on the
// host's child list keeps the node alive. A view that could not be created gives null, which is
// why the members filled from here are tested before use.
template <typename T>
T* add_view(engine::Node& host, engine::RefPtr<T> view, int z = 0) {
    if (!view) return nullptr;
    host.add_child(view.get(), z);
    return view.get();
}

} // namespace

GameLayer::GameLayer() : fan_type_(logic_) { logic_.SetCaiShen(0xFF); }

GameLayer::~GameLayer() = default;

bool GameLayer::init() {
    schedule([this](float dt) { tick(dt); }, kPumpSeconds, kPumpKey);
    // The closure holds a bare `this`; the controller is added as a child of this same layer,
    // whose LeaveGame it calls.
    auto controller = GameController::create([this] { LeaveGame(); });
    controller_ = controller.get();
    add_child(controller.get());
    invite_chair_ = 0;
    // g_GameData is global and may still hold the state of an earlier table, so it is wiped before
    // any view or event reads it.
    g_GameData.Reset();
    return true;
}

bool GameLayer::is_watching() const {
    // The getter is not const, hence the cast; the record is only read. With no own record yet the
    // answer is false, so the user counts as a player and not as an onlooker.
    const tagUserData* self = const_cast<GameLayer*>(this)->get_self_user_data();
    return self != nullptr && self->user_status == kUserStatusLookOn;
}

bool GameLayer::in_friend_room() const {
    return const_cast<GameLayer*>(this)->get_room_data().room_type == kFriendRoomType;
}

// `direction` indexes kHeadPlaces directly and must lie between 0 and GAME_PLAYER - 1. On a
// visible size of 1280 x 720, direction 0 gives (0.76 * 1280, 0.87 * 720), about (973, 626).
engine::Vec2 GameLayer::head_position(int direction) const {
    const engine::Size visible = engine::Director::instance().visible_size();
    const engine::Vec2 place = kHeadPlaces[direction];
    return {place.x * visible.width, place.y * visible.height};
}

// Compares pointers and gives -1 for a head that is not one of this table's. A null head would
// match a place whose view was not created, so OnClickSeat tests the head as well.
int GameLayer::direction_of_head(const HeadNode* head) const {
    for (int d = 0; d < GAME_PLAYER; ++d) {
        if (heads_[d] == head) return d;
    }
    return -1;
}

// ---- Entering and leaving the scene ------------------------------------------------------------------------

void GameLayer::on_enter() {
    Panel::on_enter();
    // The set-up runs once, since a second pass would add every view again. The order counts:
    // create_views moves or hides buttons that find_widgets looked up, and the observers come last
    // so that a notification finds the table's views in place.
    if (!entered_) {
        entered_ = true;
        find_widgets();
        create_views();
        observe();
    }
}

// Looks up the layout's widgets by name, then puts them in their starting state. Numbered names
// are built from the index, so i = 2 asks for "ImageReady2". The pointers are tested for null
// wherever the code uses them later.
void GameLayer::find_widgets() {
    image_back_ = widget<engine::ImageView>("ImageBack");
    button_chat_ = widget<engine::Button>("ButtonChat");
    chat_red_point_ = widget<engine::ImageView>("ImageChatRedPoint");
    button_friend_ = widget<engine::Button>("ButtonFriend");
    friend_red_point_ = widget<engine::ImageView>("ImageFriendRedPoint");
    button_look_ = widget<engine::Button>("ButtonLook");
    look_red_point_ = widget<engine::ImageView>("ImageLookRedPoint");
    button_diss_ = widget<engine::Button>("ButtonDiss");
    button_ready_ = widget<engine::Button>("ButtonReady");
    for (int i = 0; i < GAME_PLAYER; ++i) {
        ready_images_[i] = widget<engine::ImageView>("ImageReady%d", i);
        win_lose_labels_[i] = widget<engine::BitmapText>("BMFontWinLose_%d", i);
        fan_images_[i] = widget<engine::ImageView>("ImageFan%d", i);
        anim_places_[i] = widget<ActionAnimNode>("FileNode_mahanim%d", i);
    }
    button_change_table_ = widget<engine::Button>("ButtonChangeTable");
    button_win_lose_ = widget<engine::Button>("ButtonWinLose");
    button_cancel_tuo_guan_ = widget<engine::Button>("ButtonCancelTuoGuan");
    check_apply_look_ = widget<engine::CheckBox>("CheckBoxApplyLook");
    button_share_ = widget<engine::Button>("ButtonShare");
    button_mission_ = widget<engine::Button>("ButtonMission");
    button_capture_ = widget<engine::Button>("ButtonCapture");
    room_info_back_ = widget<engine::ImageView>("ImageRoomInfoBack");
    room_info_ = widget<engine::Text>("TextRoomInfo");
    image_liu_ju_ = widget<engine::ImageView>("ImageLiuJu");
    status_bar_ = table::StatusBar(widget<engine::Text>("TextTime"),
                                   widget<engine::ImageView>("ImageTimeBack"),
                                   widget<engine::ImageView>("ImageDL"),
                                   widget<engine::Text>("TextDelay"));

    // A negative z leaves the drawing order as the layout has it; just the ready button passes one
    // of its own.
    auto hide = [](engine::Node* node, int z = -1) {
        if (!node) return;
        node->set_visible(false);
        if (z >= 0) node->set_local_z(z);
    };
    hide(button_ready_, 1);
    for (int i = 0; i < GAME_PLAYER; ++i) {
        hide(ready_images_[i]);
        hide(win_lose_labels_[i]);
        hide(fan_images_[i]);
        hide(anim_places_[i]);
    }
    hide(button_change_table_);
    hide(button_win_lose_);
    hide(button_cancel_tuo_guan_);
    hide(check_apply_look_);
    hide(button_share_);
    hide(button_mission_);
    hide(widget<engine::ImageView>("ImageTimeBack"));
    hide(widget<engine::Text>("TextTime"));
    hide(room_info_back_);
    hide(button_friend_); // the friends panel is not part of the table yet
    hide(friend_red_point_);
    hide(look_red_point_);
    hide(chat_red_point_);
    // These are raised to 1 so that they draw over the information and clock nodes, which
    // create_views adds at 0.
    for (engine::Node* node : std::initializer_list<engine::Node*>{button_capture_,
                                                                   room_info_,
                                                                   widget<engine::ImageView>("ImageDL"),
                                                                   widget<engine::Text>("TextDelay"),
                                                                   image_liu_ju_}) {
        if (node) node->set_local_z(1);
    }
    hide(image_liu_ju_);
}

// Builds the views in two stages: those of the table itself at once, the larger panels in posts to
// the engine thread. Until its post has run, a panel's pointer is null, so code that opens or
// fills a panel must test it first.
void GameLayer::create_views() {
    const engine::Size visible = engine::Director::instance().visible_size();
    // On a visible size of 1280 x 720 this is (640, 400); the information node and the clock share
    // the point, so the two must be moved together.
    const engine::Vec2 centre{visible.width / 2, visible.height / 2 + kInfoAboveCentre};

    info_node_ = add_view(*this, InfoNode::CreateInfoNode());
    if (info_node_) {
        info_node_->set_anchor({0.5f, 0.5f}); // its plates are laid out around the clock at its centre
        info_node_->set_position(centre.x, centre.y);
        info_node_->Clear();
    }
    clock_node_ = add_view(*this, ClockNode::CreateClockNode());
    if (clock_node_) {
        clock_node_->set_anchor({0.5f, 0.5f});
        clock_node_->set_position(centre.x, centre.y);
        clock_node_->set_visible(false);
    }
    mah_layer_ = add_view(*this, MahLayer::CreateMahLayer(), 1);
    if (mah_layer_) mah_layer_->SetOperations(this);
    for (int d = 0; d < GAME_PLAYER; ++d) {
        heads_[d] = add_view(*this, HeadNode::CreateHeadNode(), 1);
        if (heads_[d]) {
            heads_[d]->set_anchor({0.5f, 0.5f});
            heads_[d]->set_scale(kHeadScale);
            heads_[d]->set_position(head_position(d));
            heads_[d]->set_host(this);
            heads_[d]->set_visible(false);
        }
        // The chat node stands at the same point as the head and draws over it, at 2 against 1.
        chat_nodes_[d] = add_view(*this, ChatNode::CreateChatNode(), 2);
        if (chat_nodes_[d]) chat_nodes_[d]->set_position(head_position(d));
    }
    action_node_ = add_view(*this, ActionNode::CreateActionNode(), 1);
    if (action_node_) {
        // The action node is handed the tile layer here, so mah_layer_ has to be created before
        // it.
        action_node_->Attach(this, mah_layer_);
        action_node_->set_position(visible.width / 2, head_position(DIRECTION_BOTTOM).y);
        action_node_->set_visible(false);
    }

    animate_layer_ = add_view(*this, AnimateLayer::create(), 1);
    prop_layer_ = add_view(*this, GameAnimationLayer::CreateSelf(), 1);
    if (prop_layer_) prop_layer_->set_visible(false);
    for (int d = 0; d < GAME_PLAYER; ++d) {
        gift_nodes_[d] = add_view(*this, GetGiftNode::CreateSelf(), 1);
        if (gift_nodes_[d]) {
            gift_nodes_[d]->set_anchor({0.5f, 0.5f});
            gift_nodes_[d]->set_position(head_position(d));
            gift_nodes_[d]->set_visible(false); // until a gift comes
        }
    }
    look_on_layer_ = ui::add_hidden(*this, LookOnLayer::CreateSelf(), kPanelZ);

    // The panels come on the next turns of the engine thread, one after another.
    engine::Director& director = engine::Director::instance();
    // Until this post has run, UpdateButton takes the missing end_layer_ as a closed result panel.
    // The panel is given the address of fan_type_, a member of this layer, so it must not use it
    // after the layer is gone.
    director.post_to<GameLayer>(this, [](GameLayer* layer) {
        layer->end_layer_ = ui::add_hidden(*layer, EndLayer::CreateSelf(), kPanelZ);
        if (layer->end_layer_) {
            layer->end_layer_->set_host(layer);
            layer->end_layer_->set_fan_type(&layer->fan_type_);
        }
    });
    director.post_to<GameLayer>(this, [](GameLayer* layer) {
        layer->toast_layer_ = ui::add_hidden(*layer, ToastLayer::CreateSelf(), kPanelZ);
    });
    director.post_to<GameLayer>(
        this, [](GameLayer* layer) { layer->chat_layer_ = ui::add_hidden(*layer, ChatLayer2::CreateSelf(), kPanelZ); });
    director.post_to<GameLayer>(this, [](GameLayer* layer) {
        auto mission = MissionNode::CreateMissionNode();
        if (mission) {
            mission->set_host(layer);
            const engine::Size size = engine::Director::instance().visible_size();
            mission->set_position(size.width / 2, size.height / 2);
        }
        // The host and position are set beforehand because the move gives the reference away.
        layer->mission_node_ = ui::add_hidden(*layer, std::move(mission), kPanelZ);
    });
    director.post_to<GameLayer>(this, [](GameLayer* layer) {
        layer->loading_layer_ = ui::add_hidden(*layer, LoadingLayer::CreateAsTinyMode(), 3);
    });

    // UpdateButton keeps the change-table button hidden in a friend room, so the ready button
    // stands alone and is moved to the middle. Outside such a room it is button_diss_ that has no
    // use and is hidden.
    if (in_friend_room()) {
        if (button_ready_) button_ready_->set_position(visible.width / 2, button_ready_->position().y);
    } else if (button_diss_) {
        button_diss_->set_visible(false);
    }

    ScrollTextGameNode::RegSelf();
    marquee_ = ui::add_hidden(*this, ScrollTextGameNode::CreateNode(), kPanelZ);
    if (marquee_) marquee_->set_position(visible.width / 2, visible.height);
    broadcast_ = ui::PanelRegistry::instance().add_hidden_to(*this, ui::kBroadcastPanel, kPanelZ);
}

void GameLayer::on_enter_transition_did_finish() {
    Panel::on_enter_transition_did_finish();
    // The room gets this layer as its callback only now, after on_enter has found the widgets and
    // built the views that the room's events change.
    g_the_game_room.set_game_frame_callback(this);
}

void GameLayer::on_exit() {
    engine::Director::instance().audio().stop_music();
    // Observers are registered under this layer's address; removing them all here keeps later
    // notifications from reaching a table that has left the screen.
    engine::Director::instance().notifications().remove_all_observers(this);
    Panel::on_exit();
}

// Called by the timer that init starts. The updates run one after another in the same call, so
// slow work in one of them holds up the rest and the status bar too.
void GameLayer::tick(float dt) {
    g_the_game_room.update();
    g_the_web_socket.update(dt);
    g_the_face_manager.update(dt);
    status_bar_.tick(dt);
}

// ---- Users --------------------------------------------------------------------------------------------------

void GameLayer::on_game_user_enter(tagUserData* user, int chair, bool) {
    if (!user) return;
    engine::log("on_game_user_enter chair=%d, status=%d", chair, user->user_status);
    // The own chair is stored before UpdateUser runs, because UpdateUser reads it to decide
    // whether empty places may show a head. Other users, or a chair outside the table, leave it
    // unchanged.
    if (static_cast<int>(user->user_id) == room().get_self_user_id() && chair >= 0 && chair < GAME_PLAYER) {
        g_GameData.SetMyChair(static_cast<std::uint8_t>(chair));
        engine::log("set my chair");
    }
    UpdateUser();
}

void GameLayer::on_game_user_status(tagUserData* user, int chair, bool) {
    engine::log("on_game_user_status chair=%d, status=%d", chair, user ? user->user_status : 0);
    // The buttons are refreshed as well as the heads, since UpdateButton shows the ready button by
    // the user's own status.
    UpdateUser();
    UpdateButton();
}

void GameLayer::on_game_user_data(tagUserData* user, int, bool) {
    UpdateUser();
    // The heads are repainted for anyone's new data, but the global gold figure follows the own
    // user's score alone.
    if (user && static_cast<int>(user->user_id) == room().get_self_user_id()) {
        g_the_global_data.set_self_gold(user->score);
    }
}

void GameLayer::on_game_user_left(tagUserData* user, int chair, bool) {
    engine::log("on_game_user_left chair=%d, status=%d", chair, user ? user->user_status : 0);
    const int direction = g_GameData.GetDirectionFromChair(chair);
    // A chair without a place on screen is ignored. So is a departure when the chair no longer
    // holds this very record: a newcomer's head must not be cleared by the message about the one
    // who left.
    if (direction < 0 || get_user_data(chair) != user) return;
    if (HeadNode* head = heads_[direction]) {
        head->Clear();
        head->set_visible(false);
        // The mode decides what a tap on the empty place does in OnClickSeat: an onlooker can sit
        // down there, a player marks the chair for an invitation.
        head->SetMode(is_watching() ? HEAD_MODE_SIT_DOWN : HEAD_MODE_INVITE);
        head->set_visible(true);
    }
    if (ready_images_[direction]) ready_images_[direction]->set_visible(false);
}

// Repaints the heads and ready marks from nothing: all are hidden first, then each chair is looked
// up and shown again, so nothing remains of a user who has gone. The loop counts chairs, while the
// view arrays are indexed by direction, so each chair is converted first.
void GameLayer::UpdateUser() {
    for (int d = 0; d < GAME_PLAYER; ++d) {
        if (heads_[d]) heads_[d]->set_visible(false);
        if (ready_images_[d]) ready_images_[d]->set_visible(false);
    }
    // A value of GAME_PLAYER or more means that the own chair is not known yet; empty places then
    // stay blank and offer neither a seat nor an invitation.
    const bool own_known = g_GameData.GetMyChair() < GAME_PLAYER;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int direction = g_GameData.GetDirectionFromChair(chair);
        if (direction < 0) continue;
        HeadNode* head = heads_[direction];
        tagUserData* user = get_user_data(chair);
        // A user who merely looks on does not occupy the chair, so the place is treated as empty.
        if (user && user->user_status != kUserStatusLookOn) {
            // This is a copy, and an empty chair does not erase it: after a user has left,
            // g_GameData still holds the last occupant until something overwrites or resets it.
            g_GameData.stUsers[chair] = *user;
            if (head) {
                head->SetMode(HEAD_MODE_SEATED);
                head->SetUserData(user);
                // With kUserFlagKeepHead set the away picture is left as it is. Otherwise it
                // follows two causes, a lost connection and trustee play for that chair.
                if (!(user->user_flags & kUserFlagKeepHead))
                    head->SetAwayHead(user->user_status == kUserStatusOffline, g_GameData.cbTuoGuan[chair] != 0);
                head->set_visible(true);
            }
            if (ready_images_[direction]) ready_images_[direction]->set_visible(user->user_status == kUserStatusReady);
            continue;
        }
        if (head && own_known) {
            head->SetMode(is_watching() ? HEAD_MODE_SIT_DOWN : HEAD_MODE_INVITE);
            head->set_visible(true);
        }
    }
}

// Sets the buttons in layers, and the later layer wins: first the rules for everyone, then those
// of a friend room, then those for an onlooker. A new rule has to go after the ones it is meant to
// override. Without an own record or a known chair nothing changes.
void GameLayer::UpdateButton() {
    const tagUserData* self = get_self_user_data();
    if (!self || g_GameData.GetMyChair() >= GAME_PLAYER) return;
    const int own = g_GameData.GetMyChair();
    // The result panel carries its own ready button; the table's waits under it until the panel closes.
    const bool result_open = end_layer_ && end_layer_->visible();
    if (button_ready_) button_ready_->set_visible(self->user_status < kUserStatusReady && !result_open);
    if (button_change_table_) button_change_table_->set_visible(get_game_status() == kGameStatusFree);
    if (button_cancel_tuo_guan_) button_cancel_tuo_guan_->set_visible(g_GameData.cbTuoGuan[own] != 0);
    if (in_friend_room()) {
        if (button_change_table_) button_change_table_->set_visible(false);
        if (button_win_lose_) button_win_lose_->set_visible(false);
    }
    // An onlooker cannot cancel trustee play or use button_diss_, whatever the lines above have
    // set; the box for asking to look appears only once a game is running.
    if (self->user_status == kUserStatusLookOn) {
        if (button_cancel_tuo_guan_) button_cancel_tuo_guan_->set_visible(false);
        if (button_diss_) button_diss_->set_visible(false);
        if (check_apply_look_) check_apply_look_->set_visible(get_game_status() > kGameStatusFree);
    }
}

// Takes the table back to its state before a round: it stops the clock, empties the views, hides
// the round's buttons and marks, and finally resets g_GameData. Anything still needed from the old
// round has to be read before this call. Panels such as the result are not closed here.
void GameLayer::Clear() {
    if (clock_node_) clock_node_->KillClock();
    if (mah_layer_) mah_layer_->Clear();
    if (info_node_) info_node_->Clear();
    if (action_node_) action_node_->Clear();
    if (animate_layer_) animate_layer_->Clear();
    for (engine::Node* node : {static_cast<engine::Node*>(button_ready_),
                               static_cast<engine::Node*>(button_share_),
                               static_cast<engine::Node*>(button_win_lose_),
                               static_cast<engine::Node*>(button_mission_),
                               static_cast<engine::Node*>(image_liu_ju_)}) {
        if (node) node->set_visible(false);
    }
    for (int d = 0; d < GAME_PLAYER; ++d) {
        if (heads_[d]) heads_[d]->Clear();
        if (fan_images_[d]) fan_images_[d]->set_visible(false);
        if (win_lose_labels_[d]) win_lose_labels_[d]->set_visible(false);
    }
    g_GameData.Reset();
}

// ---- Buttons ------------------------------------------------------------------------------------------------

void GameLayer::OnClickReady(Ref*) { ActionReady(); }

void GameLayer::ActionReady() {
    engine::log("OnClickReady");
    // Clearing comes before the request, so that state arriving for the new round cannot be wiped
    // by the clean-up of the old one. It also hides the ready button at once.
    Clear();
    send_ready_data(nullptr, 0);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickChangeTable(Ref*) {
    engine::log("OnClickChangeTable");
    // Changing tables is allowed only while no game is running; a tap at another time does nothing
    // and makes no sound.
    if (get_game_status() != kGameStatusFree) return;
    Clear();
    re_sit_down(true);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickCancelTuoGuan(Ref*) {
    // Only the request goes out here. The button stays until cbTuoGuan for the own chair is zero
    // and UpdateButton runs again.
    send_game(SUB_C_TUO_GUAN, write_tuo_guan(false));
    ui::play_effect(ui::kSoundButton);
}

// Asks for trustee play and gives up the current move locally in the same step. With cbCanPlay at
// 0 a later tap in ActionPlayMah just lowers the raised tiles, and with the mask at 0 no earlier
// offer is left to answer.
void GameLayer::ActionTuoGuan() {
    send_game(SUB_C_TUO_GUAN, write_tuo_guan(true));
    g_GameData.cbCanPlay = 0;
    g_GameData.nActionMask = 0;
}

void GameLayer::OnClickChat(Ref*) {
    if (chat_layer_) chat_layer_->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickEmotion(Ref*) { ui::play_effect(ui::kSoundButton); }

void GameLayer::OnClickMission(Ref*) {
    if (mission_node_) mission_node_->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickFriend(Ref*) {
    // The friends panel is not part of the table yet: the button stays hidden.
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickLook(Ref*) {
    if (look_red_point_) look_red_point_->set_visible(false);
    if (look_on_layer_) look_on_layer_->ShowLayer(true);
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnClickHead(HeadNode*) {
    // The player-information panel comes with the friends panel; until then a tap only sounds.
    ui::play_effect(ui::kSoundButton);
}

// The head's mode, set in UpdateUser or on_game_user_left, chooses the action: one sends a request
// to sit down, the other only remembers the chair in invite_chair_. A head in seated mode does
// neither, but the tap still sounds.
void GameLayer::OnClickSeat(HeadNode* head) {
    const int direction = direction_of_head(head);
    const std::uint8_t chair = g_GameData.GetChairFromDirection(direction);
    // direction_of_head can give -1, so the chair converted from it is checked against the table's
    // range before it is used.
    if (head && chair < GAME_PLAYER) {
        if (head->mode() == HEAD_MODE_SIT_DOWN) {
            room().sit_down_from_look(get_server_data().table_id, chair);
        } else if (head->mode() == HEAD_MODE_INVITE) {
            invite_chair_ = chair;
        }
    }
    ui::play_effect(ui::kSoundButton);
}

void GameLayer::OnEventApplyLook(Ref*, int event) {
    // The box also reports when it is unticked; only a tick counts as a request.
    if (!check_apply_look_ || event != engine::CheckBox::Selected) return;
    const tagUserData* self = get_self_user_data();
    // An onlooker's record carries the chair being watched, so looking that chair up gives the
    // player to ask. The next test makes sure that it is a player and not another onlooker.
    const tagUserData* player = self ? get_user_data(self->chair_id) : nullptr;
    if (is_watching() && player && player->user_status != kUserStatusLookOn) {
        send_appply_look(self->chair_id, static_cast<int>(player->user_id));
        // After a request the box stays ticked for five seconds and then clears itself. The weak
        // pointer covers the case that the box is gone by then. When no request can be made, the
        // box is cleared at once.
        engine::WeakPtr<engine::CheckBox> box(check_apply_look_);
        schedule_once(
            [box](float) {
                if (auto* b = box.get()) b->set_selected(false);
            },
            5.0f,
            "GameLayer.apply_look");
    } else {
        check_apply_look_->set_selected(false);
    }
}

// Ends the running countdown before the next one starts. The cast turns GameLayer's own member
// function into the clock's general selector type, which works because the target passed with it
// is this same layer.
void GameLayer::set_clock(int direction, int type, int seconds) {
    if (!clock_node_) return;
    clock_node_->KillClock();
    clock_node_->SetClock(direction, type, seconds, this, static_cast<ClockSelector>(&GameLayer::OnClock));
}

engine::Node* GameLayer::MissionButton() { return button_mission_; }

// The toast panel is created in a later post; a message that comes before it is dropped, not kept
// for later.
void GameLayer::ShowToast(const std::string& text, int seconds) {
    if (toast_layer_) toast_layer_->ShowMsg(text, seconds, engine::Color3B::white());
}

void GameLayer::toast(const std::string& text) { ShowToast(text, 5); }

// ---- Sends --------------------------------------------------------------------------------------------------

void GameLayer::send_game(int sub, const wire_payload& payload) {
    // The payload is const, so its data could only be read; the copy gives send_data a writable
    // buffer that lives until the call returns.
    wire_payload copy = payload;
    send_data(sub, copy.data(), copy.size());
}

void GameLayer::SendEmotion(int index) {
    // Without an own record nothing is sent and nothing is said; an onlooker is told why. SendChat
    // takes the same steps with its own message number and text.
    if (!get_self_user_data()) return;
    if (is_watching()) {
        ShowToast("旁观不能发送表情", 5);
        return;
    }
    send_game(SUB_C_EMOTION, write_chair_value(g_GameData.GetMyChair(), index));
}

void GameLayer::SendChat(int index) {
    if (!get_self_user_data()) return;
    if (is_watching()) {
        ShowToast("旁观不能发送语音", 5);
        return;
    }
    send_game(SUB_C_PHRASE, write_chair_value(g_GameData.GetMyChair(), index));
}

// Sends a discard and shows it before the server answers. `tile` goes to the server while `index`
// names the slot emptied in the own hand, so the caller must pass a pair that belongs together.
// The checks come before the send, so a refused discard changes no game data.
void GameLayer::ActionPlayMah(std::uint8_t tile, int index) {
    if (!g_GameData.cbCanPlay) {
        // Out of turn a tap on a raised tile just puts the hand back down.
        if (mah_layer_) mah_layer_->HandMahDownAll();
        return;
    }
    if (!may_discard(g_GameData)) return;
    const int own = g_GameData.GetMyChair();
    if (index < 0 || index >= MAX_HAND_MAHS) return;
    send_game(SUB_C_PLAY_MAH, write_play_mah(tile));
    // The turn is closed at once; a second quick tap then ends at the first test and cannot send
    // another tile.
    g_GameData.cbCanPlay = 0;
    // 0xFF marks the slot as empty. The other tiles keep their places and cbHandCount is not
    // lowered here: discarding from index 4 changes slot 4 alone.
    g_GameData.cbHandMahs[own][index] = 0xFF;
    if (mah_layer_) {
        mah_layer_->HandMahSet(g_GameData.cbHandMahs[own], g_GameData.cbHandCount[own]);
        mah_layer_->PlayingMahSet(DIRECTION_BOTTOM, tile);
    }
}

// Answers an offer with one operation. An answer that does not fit the offered mask is dropped
// without a message. After sending, the offer and the selection mode are cleared, so further taps
// on tiles no longer count as part of a choice.
void GameLayer::ActionCommon(int mask, std::uint8_t tile) {
    if (!answer_fits_offer(static_cast<std::uint32_t>(mask), g_GameData.nActionMask)) return;
    send_game(SUB_C_OPERATION, write_operation(static_cast<std::uint32_t>(mask), tile));
    if (action_node_) action_node_->Clear();
    g_GameData.nActionMask = 0;
    g_GameData.nSelectMode = SELECT_MODE_NONE;
}

// Starts a choice among kongs and sends nothing yet: nActionMask stays set, because OnClickMah
// still needs it once the player has raised tiles.
void GameLayer::OnClickGang(const std::uint8_t* tiles, int n) {
    if (action_node_) action_node_->Clear();
    g_GameData.nSelectMode = SELECT_MODE_GANG;
    if (mah_layer_) {
        mah_layer_->SetSelectMode(true);
        mah_layer_->HandMahEnable(true, tiles, n);
    }
}

// Works from all the raised tiles, not from the one tapped, so the argument is unused. Outside the
// chow and kong selections a tap changes nothing here.
void GameLayer::OnClickMah(engine::ImageView*) {
    if (!mah_layer_) return;
    std::uint8_t up[MAX_HAND_MAHS];
    int count = 0;
    mah_layer_->GetUpMahs(up, count);
    // The reported count is limited to the size of `up`, so the vector cannot read past the array.
    const std::vector<std::uint8_t> raised(up, up + std::clamp(count, 0, MAX_HAND_MAHS));
    if (g_GameData.nSelectMode == SELECT_MODE_CHI) {
        // Until the raised tiles make a chow with cbCurMah there is no answer, and the hand is
        // left as it is so that the player can go on choosing.
        if (const auto answer = chow_of_raised(raised, g_GameData.cbCurMah)) {
            ActionCommon(static_cast<int>(answer->mask), answer->tile);
            mah_layer_->HandMahUpdate();
        }
    } else if (g_GameData.nSelectMode == SELECT_MODE_GANG) {
        const auto offered = static_cast<std::uint32_t>(g_GameData.nActionMask);
        // 0x60 joins the concealed kong (0x20) and the added kong (0x40). An offer of 0x18, a pung
        // with an exposed kong, gives 0 and stops here; 0x48 leaves 0x40 and goes on.
        if (raised.empty() || (offered & 0x60u) == 0) return;
        if (const auto answer = kong_of_raised(raised, g_GameData, logic_)) {
            ActionCommon(static_cast<int>(answer->mask), answer->tile);
        }
        // Unlike the chow, the hand is refreshed whether or not the raised tiles made a kong.
        mah_layer_->HandMahUpdate();
    }
}

} // namespace Game207
