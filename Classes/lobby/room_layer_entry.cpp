// The main layer's ways into a game table: the limits of a room, the entry family with its after-logon actions,
// and the room client's callbacks up to the start of the game.
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/data/room_entry_requests.h"
#include "core/data/room_limits.h"
#include "core/tools/class_tools.h"
#include "lobby/private_tables/keyboard_layer.h"
#include "lobby/private_tables/room_number.h"
#include "lobby/private_tables/rule207_layer.h"
#include "lobby/room_layer.h"
#include "lobby/room_scene.h"
#include "lobby/rooms/room_lookup.h"
#include "ui/loading_layer.h"
#include "ui/panel_registry.h"
#include "ui/scene_router.h"

namespace {
constexpr int kEntrySeconds = 10;
// Packs a game kind and a room id into one position number: kind 207, room 3 gives 207 * 1000 + 3
// = 207003. The two parts stay distinct only while room ids are below 1000.
constexpr int kKindFactor = 1000;
constexpr int kOkAndCancel = 1;
constexpr int kKindMahjong = 207;
constexpr const char* kEnteringRoom = "正在进入游戏房间...";
constexpr const char* kEnteringGame = "正在进入游戏...";
} // namespace

// Callers may ask for the loading box at any time: without a room scene or its loading layer the
// request is dropped silently. The ten seconds go along when hiding as well as when showing.
void RoomLayer::show_loading(bool show, const std::string& text) {
    if (g_pRoomScene && g_pRoomScene->loading_layer())
        g_pRoomScene->loading_layer()->ShowLoading(show, text, kEntrySeconds);
}

// The other enter functions end up here. Returns 0 when a limit refuses the room, otherwise
// whatever init_game_room returns, so callers treat any non-zero value as a started entry.
int RoomLayer::enter_room(struct_room_data room) {
    struct_game_data game = g_the_global_data.game_data;
    const struct_room_data& current = g_the_game_room.get_room_data();
    // The limits are checked only when the room differs in kind or id from the one the room client
    // already holds. Going back to that same room is thus not refused, for instance when the
    // player's gold has since fallen below its minimum.
    if (current.kind_id != room.kind_id || current.room_id != room.room_id) {
        if (!CheckRoomLimit(room)) return 0;
    }
    // Registered before init_game_room, so that progress reported from within that call already
    // reaches this layer.
    g_the_game_room.set_game_room_callback(this);
    return g_the_game_room.init_game_room(game, room);
}

// An empty refusal means that all limits are met. Otherwise the message box is raised here, so a
// caller that gets 0 has nothing left to tell the player.
int RoomLayer::CheckRoomLimit(struct_room_data& room) {
    std::optional<struct_limit_refusal> refusal = room_limit_refusal(room, g_the_global_data.user_data);
    if (!refusal) return 1;
    // Too little gold is the one refusal the player can answer by buying, so it alone gets a
    // question with two buttons; OK leads to the shop. The other limits are merely stated.
    if (refusal->limit == kRoomLimitMinGold) {
        // The quick purchase comes with the shop; until then every player gets the recharge question.
        class_tools::show_messagebox(refusal->text,
                                     "提示",
                                     kOkAndCancel,
                                     this,
                                     &RoomLayer::on_recharge_ok,
                                     this,
                                     &RoomLayer::on_recharge_cancel);
    } else {
        class_tools::show_messagebox(refusal->text, "提示", 0);
    }
    return 0;
}

void RoomLayer::on_recharge_ok(int, void*) { OnClickButtonShop(nullptr); }

// Like its siblings below, it sets the follow-up action only after enter_room has succeeded. A
// refused room therefore leaves the room client's action as it was.
int RoomLayer::enter_room_for_recon(struct_room_data room) {
    if (!enter_room(room)) return 0;
    g_the_game_room.set_action_type(ROOM_ACTION_RECONNECT, 0, "");
    return 1;
}

int RoomLayer::enter_room_look_user(struct_room_data room, int user_id) {
    if (!enter_room(room)) return 0;
    g_the_game_room.set_action_type(ROOM_ACTION_LOOK_USER, user_id, "");
    return 1;
}

// The action's text carries the invited friends' user ids, already joined into one string by the
// caller; the numeric argument is unused here and stays 0.
int RoomLayer::enter_room_new_table(struct_room_data room, std::string friends) {
    if (!enter_room(room)) return 0;
    g_the_game_room.set_action_type(ROOM_ACTION_NEW_TABLE, 0, friends);
    return 1;
}

int RoomLayer::enter_room_for_invite(struct_room_data room, std::string code) {
    if (!enter_room(room)) return 0;
    g_the_game_room.set_action_type(ROOM_ACTION_JOIN_TABLE, 0, code);
    return 1;
}

// Finds the private-table room of this game kind and opens a new table there. When the room list
// has none of that kind, nothing is entered and no message appears.
int RoomLayer::enter_friend_room(int kind, std::set<int>& friends) {
    if (const struct_room_data* room = lobby::find_friend_room(g_the_global_data.rooms, kind))
        enter_room_new_table(*room, lobby::joined_user_ids(friends));
    return 1;
}

void RoomLayer::OnFriendJoinRoom(void* object) {
    auto* keypad = static_cast<KeyboardLayer*>(object);
    if (!keypad) return;
    const std::string number = keypad->room_number;
    // The step depends on three things: the typed number, whether an update is available, and
    // whether the device is on Wi-Fi. Only join_table enters a room; the other steps end in the
    // update panel or a message.
    switch (lobby::room_number_step_for(number, g_the_global_data.update_available != 0, class_tools::is_wifi_env())) {
        case lobby::room_number_step::join_table:
            // The typed number does not select the room: the mahjong private-table room is looked
            // up by kind, and the number travels along as the code of the table to join.
            if (const struct_room_data* room = lobby::find_friend_room(g_the_global_data.rooms, kKindMahjong))
                enter_room_for_invite(*room, number);
            return;
        case lobby::room_number_step::offer_update:
            update_.open(ui::kUpdateOptional);
            return;
        case lobby::room_number_step::update_on_wifi:
            class_tools::show_messagebox(lobby::kWrongNumberUpdateText, "提示", 0);
            return;
        case lobby::room_number_step::wrong_number:
            class_tools::show_messagebox(lobby::kWrongNumberText, "提示", 0);
            return;
    }
}

void RoomLayer::OnDialogNotify(void* object) {
    auto* notify = static_cast<NotifyData*>(object);
    // The type must be checked before the cast below, because data is an untyped pointer and holds
    // a struct_friend_invite only for an accepted invitation.
    if (!notify || notify->type != kInviteAccepted || !notify->data) return;
    const auto& invite = *static_cast<const struct_friend_invite*>(notify->data);
    if (const struct_room_data* room = lobby::find_room(g_the_global_data.rooms, invite.serverid, invite.kindid))
        enter_room_for_invite(*room, invite.pwd);
}

void RoomLayer::OnFriendLook(void* object) {
    auto* seat = static_cast<const struct_friend_seat*>(object);
    if (!seat) return;
    if (const struct_room_data* room = lobby::find_room(g_the_global_data.rooms, seat->room_id, seat->kind_id))
        enter_room_look_user(*room, seat->user_id);
}

void RoomLayer::OnFriendOpenRoom(void* object) {
    auto* choice = static_cast<struct_open_room_choice*>(object);
    if (!choice) return;
    // Games other than mahjong have no rules to choose, so their table is requested at once; for
    // mahjong the rule panel takes over.
    if (choice->kind_id != kKindMahjong) {
        enter_friend_room(choice->kind_id, choice->friend_ids);
        return;
    }
    if (!rule207_layer_) return;
    rule207_layer_->kind_id = choice->kind_id;
    // The choice may already refer to the panel's own set of friends; the copy is then skipped.
    // Kind and friends are filled in before ShowLayer, so the panel opens with the current choice.
    if (&choice->friend_ids != &rule207_layer_->friend_ids) rule207_layer_->friend_ids = choice->friend_ids;
    // The friend host's main page slides out here once the friend host is part of the lobby.
    rule207_layer_->ShowLayer(true);
}

void RoomLayer::on_enter_room_start() { show_loading(true, kEnteringRoom); }

void RoomLayer::on_enter_room_finish(int code, std::string text, int value) {
    engine::log("on_enter_room_finish code=%d value=%d", code, value);
    switch (code) {
        case kEnterRoomConnectFailed:
        case kEnterRoomConnectionLost:
            show_loading(false, "");
            class_tools::show_messagebox(text, "提示", 0);
            return;
        case kEnterRoomRefused:
            show_loading(false, "");
            // For a refusal, value can identify the room the player is still busy in. If it is
            // found, the player is asked about going back, and value is handed to the box so that
            // on_btn_relink_ok receives it again. If not, the server's text is shown.
            if (const struct_room_data* busy = lobby::find_busy_room(g_the_global_data.rooms, value)) {
                class_tools::show_messagebox(lobby::busy_room_question(*busy),
                                             "提示",
                                             kOkAndCancel,
                                             this,
                                             &RoomLayer::on_btn_relink_ok,
                                             this,
                                             &RoomLayer::on_btn_relink_cancel,
                                             value);
            } else {
                class_tools::show_messagebox(text, "提示", 0);
            }
            return;
        default:
            // Any other code keeps the loading box up with a new text; StartGame is what takes it
            // down.
            show_loading(true, kEnteringGame);
            return;
    }
}

void RoomLayer::on_btn_relink_ok(int value, void*) {
    // The room is looked up anew from value instead of keeping a pointer while the question is
    // open, since the room list may change meanwhile. If the room is gone, OK does nothing.
    if (const struct_room_data* room = lobby::find_busy_room(g_the_global_data.rooms, value)) enter_room(*room);
}

void RoomLayer::StartGame() {
    const struct_room_data& room = g_the_game_room.get_room_data();
    // Copied out because room refers to the room client's own data, while both numbers are still
    // needed after the attempt to open the table.
    const int kind = room.kind_id;
    const int room_id = room.room_id;
    show_loading(false, "");
    // The table's scene replaces the whole lobby, the keypad with it.
    if (keyboard_layer_ && keyboard_layer_->is_open()) keyboard_layer_->ShowLayer(false);
    if (ui::open_table_scene(kind)) return;
    // No table of this game is part of the client: the room is closed again and the lobby stays.
    engine::log("StartGame kind=%d room=%d: no table for this game", kind, room_id);
    g_the_global_data.set_self_position(kind * kKindFactor + room_id);
    g_the_game_room.close_room();
}
